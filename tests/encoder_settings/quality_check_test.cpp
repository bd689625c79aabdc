// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/quality_check.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace tolvane {
namespace {

// Checks the two rules for quality texts: an edit is taken if it is an integer up to 100 and
// otherwise gives back the last accepted text, while a loaded text only has to be an integer. Both
// return the number in its plain form.
struct EditCase {
    const char* accepted;
    const char* edited;
    const char* kept;
};

TEST(QualityCheckTest, UserEditsFollowTheSequence) {
    // Each row starts from the text the row before it kept, as in one editing session. "0150" is
    // refused as 150, and 2147483648 is one more than an int holds.
    const EditCase cases[] = {
        {"95", "950", "95"},  {"95", "95a", "95"},        {"95", "", "95"},
        {"95", "100", "100"}, {"100", "101", "100"},      {"100", "-5", "-5"},
        {"-5", "0", "0"},     {"0", "007", "7"},          {"7", "0150", "7"},
        {"7", " +42", "42"},  {"42", "2147483648", "42"},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(checkEditedQuality(c.accepted, c.edited), c.kept) << c.edited;
    }
}

TEST(QualityCheckTest, LoadedIntegersAreRewrittenWhateverTheirValue) {
    EXPECT_EQ(checkLoadedQuality("007"), "7");
    EXPECT_EQ(checkLoadedQuality("150"), "150");
    EXPECT_EQ(checkLoadedQuality("-5"), "-5");
}

TEST(QualityCheckTest, LoadedTextThatIsNoIntegerIsAConversionError) {
    for (const char* text : {"", "abc", "9 5"}) {
        EXPECT_THROW((void)checkLoadedQuality(text), ConversionError) << text;
    }
    // EXPECT_THROW looks at the type only, so the message is checked here. The loop has already
    // shown that "abc" throws.
    try {
        (void)checkLoadedQuality("abc");
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'abc' は整数ではありません");
    }
}

}  // namespace
}  // namespace tolvane
