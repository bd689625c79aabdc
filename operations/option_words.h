// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Splits an option string into the encoder's arguments the way a shell splits words, without
// running one: blanks (space, tab, CR, LF) separate words; double quotes group what is between
// them, blanks included, and "" is an empty word; a backslash takes the next character as it is,
// and inside double quotes does so only before '"' or '\'. A quote left open runs to the end of
// the text and a trailing backslash stays. Single quotes are ordinary characters, so a title
// such as Tom's needs no escape.
[[nodiscard]] std::vector<std::string> splitOptionWords(std::string_view text);

}  // namespace tolvane
