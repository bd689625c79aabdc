// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/errors.h"

#include <cstring>
#include <utility>

namespace tolvane {

// Composes the exceptions' messages and keeps the path or text beside them; base classes are
// initialised before members, so the message has already copied path when m_path moves it away.
IoError::IoError(std::string path, const std::string& action, const std::string& reason)
    : std::runtime_error(action + " '" + path + "': " + reason), m_path(std::move(path)) {}

void throwIoError(const std::string& path, const std::string& action, int errnoValue) {
    throw IoError(path, action, std::strerror(errnoValue));
}

namespace {

std::string notAnInteger(const std::string& text) {
    return "'" + text + "' は整数ではありません";
}

}  // namespace

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error(notAnInteger(text)), m_text(text) {}

// For text "x1" and place "row 3", what() begins "row 3: 'x1'", while text() still returns "x1"
// alone.
ConversionError::ConversionError(const std::string& text, const std::string& place)
    : std::runtime_error(place + ": " + notAnInteger(text)), m_text(text) {}

}  // namespace tolvane
