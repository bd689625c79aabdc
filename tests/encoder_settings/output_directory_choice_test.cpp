// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/output_directory_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// typed is the field before the dialog, answer what the dialog returns, field the expected text
// afterwards.
struct ChoiceCase {
    const char* name;
    std::string typed;
    std::string answer;
    std::string field;
};

class OutputDirectoryChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(OutputDirectoryChoiceTest, StartsInTheTypedDirectoryAndKeepsItOnACancel) {
    const ChoiceCase& c = GetParam();
    // Stays like this if the callback is never called, so the first check also proves that the
    // user was asked, even where typed is empty.
    std::string startedIn = "(not asked)";
    const std::string field = chooseOutputDirectory(c.typed, [&](const std::string& startIn) {
        startedIn = startIn;
        return c.answer;
    });
    EXPECT_EQ(startedIn, c.typed);
    EXPECT_EQ(field, c.field);
}

// An empty answer stands for a cancel and leaves the typed text alone. With nothing typed either,
// the result is empty.
const ChoiceCase kChoiceCases[] = {
    {"Chosen", "/video/", "/new/", "/new/"},
    {"Cancelled", "/video/", "", "/video/"},
    {"ChosenWithNothingTyped", "", "/new/", "/new/"},
    {"CancelledWithNothingTyped", "", "", ""},
};

// Turns the name into the test's suffix, so it has to be unique and without spaces.
std::string caseName(const testing::TestParamInfo<ChoiceCase>& tested) {
    return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputDirectoryChoiceTest, testing::ValuesIn(kChoiceCases),
                         caseName);

}  // namespace
}  // namespace tolvane
