// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/path_text.h"

namespace tolvane {

// Splits and joins paths purely as text without touching the disk; directoryPart and fileNamePart
// cut at the same last separator, so their results put together give the input back: "a/b" becomes
// "a/" and "b".
std::string directoryPart(std::string_view path) {
    const auto last = path.rfind(kPathSeparator);
    if (last == std::string_view::npos) return {};
    return std::string(path.substr(0, last + 1));
}

std::string fileNamePart(std::string_view path) {
    const auto last = path.rfind(kPathSeparator);
    if (last == std::string_view::npos) return std::string(path);
    return std::string(path.substr(last + 1));
}

std::string absolutePath(std::string_view path, std::string_view currentDirectory) {
    if (!path.empty() && path.front() == kPathSeparator) return std::string(path);
    std::string absolute(currentDirectory);
    // An empty currentDirectory becomes "/", and one that already ends in the separator gains no
    // second.
    if (absolute.empty() || absolute.back() != kPathSeparator) absolute += kPathSeparator;
    return absolute.append(path);
}

}  // namespace tolvane
