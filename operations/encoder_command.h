// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The encoder script at its fixed install path, as the command line names it.
inline constexpr std::string_view kEncoderScriptPath =
    "c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs";

// The pieces of one encoding job.
struct EncoderJob {
    std::string dataFilePath;
    std::string outputDirectory;
    std::string exportName;
    std::string options;  // begins with a blank
};

// The command line as one text, for showing.
[[nodiscard]] std::string encoderCommandLine(const EncoderJob& job);

// The same command as the argument vector that is started; no shell ever parses it, so no
// path, title or option text can become another command or option. The options are split by
// splitOptionWords.
[[nodiscard]] std::vector<std::string> encoderArguments(const EncoderJob& job);

}  // namespace tolvane
