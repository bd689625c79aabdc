// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// The preset name box: entry i names the preset in row i of the preset table, and the box has a
// text of its own that the user types into.
struct PresetBox {
    std::vector<std::string> entries;
    int selected = -1;  // -1 when no entry is selected
    std::string text;
};

}  // namespace tolvane
