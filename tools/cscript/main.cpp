#include <iostream>
#include <string>
#include <vector>

#include "tools/cscript/command_line.h"
#include "tools/cscript/encode_job.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/signal_forwarding.h"

// Stands in for the Windows Media Encoder script that Tolvane starts once per recording:
// cscript.exe <path>\wmcmd.vbs -input ... -output ... -a_setting ... <options>.
int main(int argc, char** argv) {
    using namespace tolvane::cscript;
    installSignalForwarding();
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        const EncodeRequest request = parseCommandLine(arguments);
        std::cout << request.input << " -> " << request.output << std::endl;
        const int code = runEncodeJob(request, std::cout);
        if (receivedSignal() != 0) return 128 + receivedSignal();
        if (code != 0)
            std::cerr << "cscript.exe: ffmpeg failed with exit code " << code << "\n";
        else
            std::cout << "done" << std::endl;
        return code;
    } catch (const EncoderError& error) {
        std::cerr << "cscript.exe: " << error.what() << "\n";
        return error.exitCode();
    } catch (const std::exception& error) {
        std::cerr << "cscript.exe: " << error.what() << "\n";
        return static_cast<int>(ExitCode::Internal);
    }
}
