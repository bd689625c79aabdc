// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/japanese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tolvane {

namespace {

// The family itself where it is installed, else its first installed substitute, else the name
// as it is (Qt then searches as for any missing family).
QString installedFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family)) return family;
    for (const QString& substitute : QFont::substitutes(family)) {
        if (QFontDatabase::hasFamily(substitute)) return substitute;
    }
    return family;
}

// Pixels rather than points: the controls have fixed pixel sizes (75 x 22 buttons, 14-pixel list
// rows), and 12-pixel text fits them at any screen density.
QFont twelvePixelFont(const QString& family) {
    QFont font(installedFamily(family));
    font.setPixelSize(12);
    return font;
}

}  // namespace

void installJapaneseFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(
        QStringLiteral("ＭＳ ゴシック"),
        {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
         QStringLiteral("Noto Sans CJK JP")});
}

QFont windowFont() {
    return twelvePixelFont(QStringLiteral("ＭＳ Ｐゴシック"));
}

QFont gridFont() {
    QFont font = twelvePixelFont(QStringLiteral("ＭＳ ゴシック"));
    // Japanese and Latin text needs no shaping to be drawn right, and a fixed-pitch list has no
    // use for kerning; scripts that need shaping are shaped still. Thousands of cells are drawn
    // the faster.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace tolvane
