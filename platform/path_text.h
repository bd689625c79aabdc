// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Ends a directory path and separates path parts wherever Tolvane forms or expects one.
inline constexpr char kPathSeparator = '/';

// Returns the text up to and including its last separator, or "" when it has none.
[[nodiscard]] std::string directoryPart(std::string_view path);

// Returns the text after the last separator (the whole text when it has none).
[[nodiscard]] std::string fileNamePart(std::string_view path);

// path made absolute: as it is when it starts with the separator, else below currentDirectory.
[[nodiscard]] std::string absolutePath(std::string_view path, std::string_view currentDirectory);

}  // namespace tolvane
