// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/errors.h"

#include <cstring>
#include <utility>

namespace tolvane {

// Builds the texts of the I/O and conversion exceptions; the base class is initialised before the
// member, so the message has copied path by the time it is moved from.
IoError::IoError(std::string path, const std::string& action, const std::string& reason)
    : std::runtime_error(action + " '" + path + "': " + reason), m_path(std::move(path)) {}

void throwIoError(const std::string& path, const std::string& action, int errnoValue) {
    throw IoError(path, action, std::strerror(errnoValue));
}

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' は整数ではありません"), m_text(text) {}

}  // namespace tolvane
