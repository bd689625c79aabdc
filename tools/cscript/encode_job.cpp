#include "tools/cscript/encode_job.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tools/cscript/child_process.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/cscript/input_info.h"
#include "tools/cscript/progress_meter.h"
#include "tools/cscript/temp_folder.h"

namespace tolvane::cscript {
namespace {

void checkInput(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw EncoderError(ExitCode::BadInput,
                           "cannot read the input file " + path + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw EncoderError(ExitCode::BadInput, "the input " + path + " is not a file");
}

}  // namespace

InputInfo probeInput(const std::string& input) {
    checkInput(input);
    std::string output;
    const int code =
        runProcess(probeArguments(input), [&output](std::string_view piece) { output += piece; });
    if (code != 0) throw EncoderError(ExitCode::BadInput, "ffprobe cannot read the input " + input);
    return parseProbeOutput(output);
}

int runEncodeJob(const EncodeRequest& request, std::ostream& console) {
    const InputInfo input = probeInput(request.input);
    const TempFolder logs;
    const std::vector<FfmpegPass> passes = buildFfmpegPasses(request, input, logs.path() + "/pass");
    ProgressMeter meter(console, input.duration, static_cast<int>(passes.size()));
    for (std::size_t index = 0; index < passes.size(); ++index) {
        meter.startPass(static_cast<int>(index));
        const int code =
            runProcess(passes[index], [&meter](std::string_view piece) { meter.feed(piece); });
        if (code != 0) return code;
    }
    return 0;
}

}  // namespace tolvane::cscript
