// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <span>

namespace tolvane {

// A window's outer bounds or a screen's available area, in the desktop's coordinates.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The bounds a restored window opens with. Bounds wholly inside one of areas stay as they are;
// others go to the area they overlap most, or to areas.front() (the primary screen) when they
// overlap none: moved into it, then shrunk to it where they are larger. No areas: as given.
[[nodiscard]] ScreenRect fitIntoScreens(const ScreenRect& bounds,
                                        std::span<const ScreenRect> areas);

}  // namespace tolvane
