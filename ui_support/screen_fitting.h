// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

namespace tolvane {

// The outer bounds that a window restored at bounds opens with on the screens connected now:
// fitIntoScreens over their available areas, the primary screen first.
[[nodiscard]] QRect fittedToScreens(const QRect& bounds);

}  // namespace tolvane
