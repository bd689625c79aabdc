// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/argument_text.h"

#include <algorithm>
#include <cctype>

namespace tolvane::cscript {

// Joins argument lists and compares their words without regard to case; the suffix test lowers
// both sides through the same function.
void appendArguments(std::vector<std::string>& to, std::initializer_list<std::string> words) {
    to.insert(to.end(), words);
}

// words must be another vector than to, since a vector's own range may not be inserted into
// itself.
void appendArguments(std::vector<std::string>& to, const std::vector<std::string>& words) {
    to.insert(to.end(), words.begin(), words.end());
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // The unsigned char parameter keeps bytes above 127, as in UTF-8 names, from reaching
    // std::tolower as negative numbers, which is undefined.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // end.
    return text.size() >= end.size() &&
           lowered(text.substr(text.size() - end.size())) == lowered(end);
}

}  // namespace tolvane::cscript
