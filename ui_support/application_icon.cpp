// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/application_icon.h"

// The icons are built into a static library, whose resources the linker would drop unless
// something refers to them; Q_INIT_RESOURCE must stand outside every namespace.
static void initApplicationIconResource() {
    Q_INIT_RESOURCE(application_icon);
}

namespace tolvane {

QIcon applicationIcon() {
    initApplicationIconResource();
    QIcon builtIn;
    builtIn.addFile(QStringLiteral(":/icons/tolvane-48.png"), QSize(48, 48));
    builtIn.addFile(QStringLiteral(":/icons/tolvane-128.png"), QSize(128, 128));
    return QIcon::fromTheme(QStringLiteral("tolvane"), builtIn);
}

}  // namespace tolvane
