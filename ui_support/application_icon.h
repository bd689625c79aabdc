// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace tolvane {

// The icon "tolvane" of the desktop's icon theme (installed with the program), else the same
// picture built into the program, so that a build run in place has it too.
[[nodiscard]] QIcon applicationIcon();

}  // namespace tolvane
