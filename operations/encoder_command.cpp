// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoder_command.h"

namespace tolvane {

namespace {

constexpr std::string_view kScriptHost = "cscript.exe";
constexpr std::string_view kAudioSetting = "64_44_2";

std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result.push_back('"');
    result.append(text);
    result.push_back('"');
    return result;
}

void appendBlankSeparated(std::vector<std::string>& pieces, std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string encoderCommandLine(const EncoderJob& job) {
    return std::string(kScriptHost) + " " + quoted(kEncoderScriptPath) + " -input " +
           quoted(job.dataFilePath) + " -output " + quoted(job.outputDirectory + job.exportName) +
           " -a_setting " + std::string(kAudioSetting) + " " + job.options;
}

std::vector<std::string> encoderArguments(const EncoderJob& job) {
    std::vector<std::string> argv{std::string(kScriptHost),
                                  std::string(kEncoderScriptPath),
                                  "-input",
                                  job.dataFilePath,
                                  "-output",
                                  job.outputDirectory + job.exportName,
                                  "-a_setting",
                                  std::string(kAudioSetting)};
    appendBlankSeparated(argv, job.options);
    return argv;
}

}  // namespace tolvane
