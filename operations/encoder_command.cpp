// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoder_command.h"

#include <utility>

#include "operations/option_words.h"

namespace tolvane {

namespace {

// Builds the command of one job in two forms: a single text with quotes around the paths, and an
// argument vector without them, where a path stays one element whatever blanks it holds. Both
// spell out the same switches in the same order, so a change to one form must be made in the
// other.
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

}  // namespace

std::string encoderCommandLine(const EncoderJob& job) {
    // Directory and name are joined as they are, so the directory must already end in its
    // separator: "/out/" and "news" give "/out/news".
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
    // Options of -title "A B" add two elements, -title and A B; blank options add none.
    for (std::string& word : splitOptionWords(job.options)) argv.push_back(std::move(word));
    return argv;
}

}  // namespace tolvane
