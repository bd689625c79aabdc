// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/output_path.h"

#include <algorithm>
#include <cctype>

namespace tolvane::cscript {
namespace {

bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

std::string withDefaultExtension(const std::string& output) {
    if (endsWithIgnoringCase(output, ".wmv") || endsWithIgnoringCase(output, ".asf")) return output;
    return output + ".wmv";
}

}  // namespace tolvane::cscript
