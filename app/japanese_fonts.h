// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

// Lets the windows ask for "ＭＳ Ｐゴシック" and "ＭＳ ゴシック" by name and get the Japanese fonts
// installed here (Noto Sans CJK JP, IPA).
void installJapaneseFontSubstitutes();

}  // namespace tolvane
