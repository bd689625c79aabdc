// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <iostream>
#include <string>
#include <vector>

#include "tools/cscript/command_line.h"
#include "tools/cscript/encode_job.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/signal_forwarding.h"

// Stands in for the Windows Media Encoder script that Tolvane starts once per recording:
// cscript.exe <path>\wmcmd.vbs -input ... -output ... -a_setting ... <options>.

namespace {

// The dialog always passes a rate mode and its value, so a copy says it leaves them aside.
void noteIgnored(const tolvane::cscript::EncodeRequest& request) {
    if (request.ignored.empty()) return;
    std::cout << "-v_codec COPY copies the streams as they are; ignored:";
    for (const std::string& option : request.ignored) std::cout << " " << option;
    std::cout << std::endl;
}

int run(const std::vector<std::string>& arguments) {
    using namespace tolvane::cscript;
    try {
        const EncodeRequest request = parseCommandLine(arguments);
        std::cout << request.input << " -> " << request.output << std::endl;
        noteIgnored(request);
        const int code = runEncodeJob(request, std::cout);
        if (receivedSignal() != 0)
            std::cerr << "cscript.exe: stopped; the output was not written\n";
        else if (code != 0)
            std::cerr << "cscript.exe: ffmpeg failed with exit code " << code << "\n";
        else
            std::cout << "done" << std::endl;
        return code;
    } catch (const EncoderError& error) {
        // A stopped probe fails as well; the stop is what happened.
        if (receivedSignal() != 0)
            std::cerr << "cscript.exe: stopped; the output was not written\n";
        else
            std::cerr << "cscript.exe: " << error.what() << "\n";
        return error.exitCode();
    } catch (const std::exception& error) {
        std::cerr << "cscript.exe: " << error.what() << "\n";
        return static_cast<int>(ExitCode::Internal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::cscript::installSignalForwarding();
    const int code = run(std::vector<std::string>(argv + 1, argv + argc));
    // Whatever a forwarded signal made the child report, the run was stopped from outside.
    if (const int signalNumber = tolvane::cscript::receivedSignal()) return 128 + signalNumber;
    return code;
}
