// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/option_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// Runs splitOptionWords over a table of texts and compares the words it returns, covering blanks,
// double quotes, backslashes and input that ends early.
TEST(OptionWordsTest, SplitsAsAShellSplitsWords) {
    using Words = std::vector<std::string>;
    // Inside quotes a backslash is dropped only before a quote or another backslash, so "C:\dir\n"
    // keeps both of its own. Single quotes and the semicolon are plain characters, and an unclosed
    // quote runs to the end.
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {" -v_mode 1  -v_bitrate 500 ", {"-v_mode", "1", "-v_bitrate", "500"}},
        {"-a\t-b", {"-a", "-b"}},
        {R"(-title "two words")", {"-title", "two words"}},
        {R"(-title "")", {"-title", ""}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"(two\ words)", {"two words"}},
        {R"(\"quoted\")", {"\"quoted\""}},
        {R"("say \"hi\"")", {"say \"hi\""}},
        {R"("C:\dir\n" x)", {"C:\\dir\\n", "x"}},
        {R"("a\\b")", {"a\\b"}},
        {R"(back\\slash)", {"back\\slash"}},
        {"Tom's 'single'", {"Tom's", "'single'"}},
        {R"(-x "open to the end)", {"-x", "open to the end"}},
        {R"(trailing\)", {"trailing\\"}},
        {"; rm -rf x", {";", "rm", "-rf", "x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitOptionWords(c.text), c.words) << c.text;
    }
}

}  // namespace
}  // namespace tolvane
