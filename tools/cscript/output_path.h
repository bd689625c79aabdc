// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane::cscript {

// The output path with ".wmv" appended unless its name already ends in ".wmv" or ".asf" (any
// case). Export names are titles that may well hold dots ("No.5_..."), so any other ending
// counts as part of the name.
[[nodiscard]] std::string withDefaultExtension(const std::string& output);

}  // namespace tolvane::cscript
