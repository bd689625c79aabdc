// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace tolvane {

// A file could not be opened, read, written, closed or replaced. The message names the path,
// what was being done and the reason the OS gave (strerror of the errno).
class IoError : public std::runtime_error {
public:
    IoError(std::string path, const std::string& action, const std::string& reason);

    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Throws IoError for path with action and strerror(errnoValue) as the reason.
[[noreturn]] void throwIoError(const std::string& path, const std::string& action, int errnoValue);

// A text that should have been an integer was not: "'<text>' は整数ではありません", after the
// place it stood at when that is known ("<place>: '<text>' は整数ではありません").
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
    ConversionError(const std::string& text, const std::string& place);

    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace tolvane
