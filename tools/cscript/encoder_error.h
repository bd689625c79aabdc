// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace tolvane::cscript {

// Exit codes of our own failures; a failing ffmpeg passes on its own code instead. A job stopped
// by a signal ends with 128 + its number (143 for SIGTERM), whatever ffmpeg reported.
enum class ExitCode : int {
    BadCommandLine = 2,
    BadInput = 3,
    CheckFailed = 4,  // the finished output is not the whole recording
    BadOutput = 5,    // the output's folder takes no file
    Internal = 70,
    ToolMissing = 127,
};

// A failure that ends the program with a message and a non-zero exit code.
class EncoderError : public std::runtime_error {
public:
    EncoderError(ExitCode code, const std::string& message)
        : EncoderError(static_cast<int>(code), message) {}
    EncoderError(int exitCode, const std::string& message)
        : std::runtime_error(message), m_exitCode(exitCode) {}

    [[nodiscard]] int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

}  // namespace tolvane::cscript
