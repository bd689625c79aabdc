// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace tolvane {

// Lets the windows ask for "ＭＳ Ｐゴシック" and "ＭＳ ゴシック" by name and get the Japanese fonts
// installed here (Noto Sans CJK JP, IPA).
void installJapaneseFontSubstitutes();

// The fonts below name the installed font that their Windows name stands for, so each text's
// font is found at once instead of after a failed search for the Windows name; they draw the
// same. Call after installJapaneseFontSubstitutes() and once Qt's application exists.

// The font of the windows and their controls: "ＭＳ Ｐゴシック" (proportional), 12 pixels.
[[nodiscard]] QFont windowFont();

// The font of the recording list: "ＭＳ ゴシック" (fixed pitch, so columns of digits line up),
// 12 pixels, not shaped where the script does not need it.
[[nodiscard]] QFont gridFont();

}  // namespace tolvane
