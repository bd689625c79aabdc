// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/japanese_fonts.h"

#include <QFont>
#include <QStringList>

namespace tolvane {

// Registers substitute families with Qt for two font names, each list in order of preference; Qt
// turns to them when the named family is not installed.
void installJapaneseFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("IPAGothic")});
    // Fixed-pitch families come first here, the proportional one last.
    QFont::insertSubstitutions(
        QStringLiteral("ＭＳ ゴシック"),
        {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
         QStringLiteral("Noto Sans CJK JP")});
}

}  // namespace tolvane
