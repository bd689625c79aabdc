// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::cscript {

// Puts words at the end of an argument vector.
void appendArguments(std::vector<std::string>& to, std::initializer_list<std::string> words);
void appendArguments(std::vector<std::string>& to, const std::vector<std::string>& words);

// The text with ASCII letters in lower case; option names and file endings are matched so.
[[nodiscard]] std::string lowered(std::string_view text);

// True when text ends in end, ASCII letters compared without case.
[[nodiscard]] bool endsWithIgnoringCase(std::string_view text, std::string_view end);

}  // namespace tolvane::cscript
