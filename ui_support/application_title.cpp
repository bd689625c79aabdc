// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/application_title.h"

#include <QGuiApplication>

#include "ui_support/application_icon.h"

namespace tolvane {

void setApplicationTitle() {
    QGuiApplication::setApplicationName(QStringLiteral("Tolvane"));
    // A display name would be appended to each caption ("エクスポート中 — Tolvane"); an empty one
    // is not.
    QGuiApplication::setApplicationDisplayName(QString());
    // Lets the desktop match the windows to tolvane.desktop (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvane"));
    QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace tolvane
