// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

// Names the application "Tolvane" (the desktop's task bar, the error boxes) without Qt adding
// that name to every window's caption, and gives it its desktop entry and icon.
void setApplicationTitle();

}  // namespace tolvane
