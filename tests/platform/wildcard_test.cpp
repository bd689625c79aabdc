// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// Runs matchesWildcard over a table of names and patterns, then over one long name whose pattern
// holds many stars. The table pins down that letter case is ignored on either side, that ? takes
// exactly one character even when it is several bytes long, and that * may take nothing at all. A
// mismatch prints its name and pattern, and because EXPECT_EQ is not fatal the remaining rows
// still run.
TEST(Wildcard, MatchesAsTheSystemDoes) {
    struct Case {
        const char* name;
        const char* wildcard;
        bool matches;
    };
    const Case cases[] = {
        {"a.svi", "*.svi", true},
        {"a.SVI", "*.svi", true},
        {"x.svi", "*.SvI", true},
        {".svi", "*.svi", true},
        {"a.svi.bak", "*.svi", false},
        {"a.sv", "*.svi", false},
        {"1_2.m2p", "1_*.m2p", true},
        {"1.m2p", "1_*.m2p", false},
        {"abc", "a?c", true},
        {"a日c", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"日本語.svi", "日本*", true},
        {"anything", "*", true},
        {".", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abc", "", false},
        {"abc", "abc", true},
        {"abc", "ab", false},
        {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*x*", false},
        // "*." takes names without an extension, and the two dot entries.
        {"N", "*.", true},
        {".", "*.", true},
        {"..", "*.", true},
        {"N.m2p", "*.", false},
        {".hidden", "*.", false},
        // "*.*" takes every name.
        {"N", "*.*", true},
        {"N.m2p", "*.*", true},
        {".", "*.*", true},
        {"..", "*.*", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesWildcard(c.name, c.wildcard), c.matches)
            << "'" << c.name << "' against '" << c.wildcard << "'";
    }
}

TEST(Wildcard, ManyStarsStayCheap) {
    // A backtracking matcher would take exponential time here.
    const std::string name(5000, 'a');
    std::string wildcard;
    for (int i = 0; i < 200; ++i) wildcard += "*a";
    EXPECT_TRUE(matchesWildcard(name, wildcard));
    // The name holds no b, so this must fail, and a matcher that tried every way of spreading 200
    // stars over 5000 letters would not finish.
    EXPECT_FALSE(matchesWildcard(name, wildcard + "b"));
}

}  // namespace
}  // namespace tolvane
