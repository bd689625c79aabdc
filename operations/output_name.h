// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

#include "operations/recording_problem.h"

namespace tolvane {

// Why name cannot be the file name, without extension, of an export file or an encoder's output
// directly in the picked directory: empty, ".", "..", a "/" or a zero byte in it, or too long
// for a file name with its extension. No problem when it can.
[[nodiscard]] RecordingProblem outputNameProblem(std::string_view name);

}  // namespace tolvane
