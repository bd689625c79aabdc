// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/screen_fitting.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "platform/screen_fit.h"

namespace tolvane {

namespace {

ScreenRect toScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

QRect fittedToScreens(const QRect& bounds) {
    std::vector<ScreenRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) areas.push_back(toScreenRect(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas.push_back(toScreenRect(screen->availableGeometry()));
    }
    const ScreenRect fitted = fitIntoScreens(toScreenRect(bounds), areas);
    return {fitted.left, fitted.top, fitted.width, fitted.height};
}

}  // namespace tolvane
