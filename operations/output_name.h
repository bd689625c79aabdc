// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Why name cannot be the file name, without extension, of an export file or an encoder's output
// directly in the picked directory: empty, ".", "..", a "/" or a zero byte in it, or too long
// for a file name with its extension. Empty when it can.
[[nodiscard]] std::string outputNameProblem(std::string_view name);

}  // namespace tolvane
