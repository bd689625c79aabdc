// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace tolvane {

namespace {

// 64 bits: a saved size can be anything a settings file holds.
std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t left = std::max<std::int64_t>(a.left, b.left);
    const std::int64_t top = std::max<std::int64_t>(a.top, b.top);
    const std::int64_t right =
        std::min(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width);
    const std::int64_t bottom =
        std::min(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

bool inside(const ScreenRect& bounds, const ScreenRect& area) {
    return bounds.width >= 0 && bounds.height >= 0 && bounds.left >= area.left &&
           bounds.top >= area.top &&
           std::int64_t{bounds.left} + bounds.width <= std::int64_t{area.left} + area.width &&
           std::int64_t{bounds.top} + bounds.height <= std::int64_t{area.top} + area.height;
}

// The start of a span of length size placed within [start, start + room): as close to where it
// was as the room allows.
int placed(int start, int size, int areaStart, int room) {
    const std::int64_t latest = std::int64_t{areaStart} + room - size;
    return static_cast<int>(std::clamp<std::int64_t>(start, areaStart, latest));
}

}  // namespace

ScreenRect fitIntoScreens(const ScreenRect& bounds, std::span<const ScreenRect> areas) {
    if (areas.empty()) return bounds;
    for (const ScreenRect& area : areas) {
        if (inside(bounds, area)) return bounds;
    }
    const ScreenRect* target = &areas.front();
    std::int64_t most = 0;
    for (const ScreenRect& area : areas) {
        const std::int64_t shared = overlap(bounds, area);
        if (shared > most) {
            most = shared;
            target = &area;
        }
    }
    ScreenRect fitted;
    fitted.width = std::clamp(bounds.width, 0, target->width);
    fitted.height = std::clamp(bounds.height, 0, target->height);
    fitted.left = placed(bounds.left, fitted.width, target->left, target->width);
    fitted.top = placed(bounds.top, fitted.height, target->top, target->height);
    return fitted;
}

}  // namespace tolvane
