// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder_settings/option_string.h"
#include "encoder_settings/preset_operations.h"
#include "platform/errors.h"

namespace tolvane {
namespace {

class PresetChoiceTest : public ::testing::Test {
protected:
    // Gives entries 0 "high", 1 "high2" and 2 "low", each with a bitrate made from its name, so
    // that a load can be recognized by its bitrate.
    PresetChoiceTest() {
        for (const char* name : {"high", "high2", "low"}) {
            EncoderValues values;
            values.bitrate = std::string(name) + "-rate";
            m_presets.box.text = name;
            savePreset(m_presets, values, buildOptionString(values).options);
        }
        // Saving leaves the last preset selected; the tests begin with nothing chosen.
        m_presets.box.selected = -1;
        m_presets.box.text.clear();
    }

    // Loads the way the dialog does: the values go into the controls, whose change renews the
    // option string and so forgets the loaded entry.
    void load() {
        // Because the callback calls forget(), the entry has to be marked as loaded after the
        // callback returns; a mark set before would be wiped out at once.
        m_choice.loadSelected(m_presets, [this](const EncoderValues& values) {
            loads.push_back(values.bitrate);
            m_choice.forget();
        });
    }

    EncoderPresets m_presets;
    PresetChoice m_choice;
    std::vector<std::string> loads;
};

// Neither a prefix, another case nor a trailing space counts as a match. The typed text is kept
// either way.
TEST_F(PresetChoiceTest, TypingSelectsOnlyAnEntryOfExactlyThatName) {
    const struct {
        const char* text;
        int selected;
    } cases[] = {{"high", 0},  {"high2", 1}, {"low", 2}, {"hig", -1},
                 {"High", -1}, {"low ", -1}, {"", -1}};
    for (const auto& c : cases) {
        m_choice.typed(m_presets.box, c.text);
        EXPECT_EQ(m_presets.box.selected, c.selected) << c.text;
        EXPECT_EQ(m_presets.box.text, c.text);
    }
}

// The first load() has no selection and hands over nothing, so one bitrate is recorded in all.
TEST_F(PresetChoiceTest, LoadingHandsOverTheSelectedPresetOrNothing) {
    load();
    m_choice.typed(m_presets.box, "low");
    load();
    EXPECT_EQ(loads, (std::vector<std::string>{"low-rate"}));
}

// True means the caller should load. Entry 1 is already in the controls, entry 0 is not.
TEST_F(PresetChoiceTest, PickingTheEntryTheControlsHoldLoadsItNotAgain) {
    m_choice.typed(m_presets.box, "high2");  // the pick's text change
    load();
    EXPECT_FALSE(m_choice.picked(m_presets.box, 1));
    EXPECT_TRUE(m_choice.picked(m_presets.box, 0));
    EXPECT_EQ(m_presets.box.selected, 0);
    EXPECT_EQ(m_presets.box.text, "high");
}

TEST_F(PresetChoiceTest, AChangedValueOrANewBoxMakesThePickLoadAgain) {
    m_choice.typed(m_presets.box, "low");
    load();
    m_choice.forget();
    EXPECT_TRUE(m_choice.picked(m_presets.box, 2));
}

// Three entries make 0 to 2 valid, so 3 is the first index past the end.
TEST_F(PresetChoiceTest, APickOutsideTheBoxChangesNothing) {
    m_choice.typed(m_presets.box, "lo");
    for (int index : {-1, 3}) {
        EXPECT_FALSE(m_choice.picked(m_presets.box, index));
        EXPECT_EQ(m_presets.box.selected, -1);
        EXPECT_EQ(m_presets.box.text, "lo");
    }
}

// Row 2 is "low". The conversion fails before the callback runs, yet the entry is marked as
// loaded, so picking it again returns false instead of raising the same error twice.
TEST_F(PresetChoiceTest, ADamagedPresetCountsAsLoadedSoItIsReportedOncePerPick) {
    m_presets.table.setCell(PresetTable::kMode, 2, "abc");
    m_choice.typed(m_presets.box, "low");
    EXPECT_THROW(load(), ConversionError);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(m_choice.picked(m_presets.box, 2));
}

}  // namespace
}  // namespace tolvane
