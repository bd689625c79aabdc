// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_operations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "encoder_settings/option_string.h"
#include "platform/errors.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

EncoderValues valuesWithBitrate(const std::string& bitrate) {
    EncoderValues values;
    values.bitrate = bitrate;
    return values;
}

// The name goes through the box's text because that is where savePreset() looks for it. The option
// string is built from the same values, so the stored row agrees with itself.
void saveAs(EncoderPresets& presets, const std::string& name, const EncoderValues& values) {
    presets.box.text = name;
    savePreset(presets, values, buildOptionString(values).options);
}

// Ticked flags are stored as words such as "Clip" or "Size", and the numbers as text. Reading the
// row back must give equal values, so a new field needs both a column and its conversion. The
// option string is stored as handed in, here "opts", and is not checked against the values.
TEST(PresetTableTest, StorePresetWritesEveryColumn) {
    PresetTable table;
    EncoderValues values;
    values.modeIndex = 3;
    values.clip = values.size = values.deinterlace = values.option = true;
    values.clipLeft = "1";
    values.clipTop = "2";
    values.clipRight = "3";
    values.clipBottom = "4";
    values.optionText = "-x";
    table.StorePreset(0, "A", values, "opts");
    EXPECT_EQ(table.row(0),
              (PresetTable::Row{"A", "3", "690000", "95", "Clip", "1", "2", "3", "4", "Size", "640",
                                "480", "Deinterlace", "Option", "-x", "opts"}));
    EXPECT_EQ(presetValues(table.row(0)), values);
}

// The third save finds "A" at 0, replaces that row and selects it. Box entries and table rows
// share their index, and a blank row follows the last preset: two presets, three rows.
TEST(SavePresetTest, AppendsThenReplacesInPlace) {
    EncoderPresets presets;
    saveAs(presets, "A", valuesWithBitrate("1"));
    saveAs(presets, "B", valuesWithBitrate("2"));
    saveAs(presets, "A", valuesWithBitrate("3"));
    EXPECT_THAT(presets.box.entries, ElementsAre("A", "B"));
    EXPECT_EQ(presets.box.selected, 0);
    EXPECT_EQ(presets.table.rowCount(), 3);
    EXPECT_EQ(presets.table.cell(PresetTable::kBitrate, 0), "3");
    EXPECT_EQ(presets.table.cell(PresetTable::kBitrate, 1), "2");
    EXPECT_EQ(presets.table.row(2), PresetTable::Row{});
}

// "A" and "a" are two presets, so saving the second must leave the first one's bitrate alone.
TEST(SavePresetTest, ComparesNamesWithCase) {
    EncoderPresets presets;
    saveAs(presets, "A", valuesWithBitrate("1"));
    saveAs(presets, "a", valuesWithBitrate("2"));
    EXPECT_THAT(presets.box.entries, ElementsAre("A", "a"));
    EXPECT_EQ(presets.box.selected, 1);
    EXPECT_EQ(presets.table.cell(PresetTable::kBitrate, 0), "1");
}

// An empty name is ignored without an error; the single row is the blank one an empty table has.
TEST(SavePresetTest, EmptyNameSavesNothing) {
    EncoderPresets presets;
    saveAs(presets, "", EncoderValues{});
    EXPECT_TRUE(presets.box.entries.empty());
    EXPECT_EQ(presets.box.selected, -1);
    EXPECT_EQ(presets.table.rowCount(), 1);
}

// The rows move up with the entries, so that "B" is found at index 0 in both. Afterwards nothing
// is selected, and the blank last row is still there.
TEST(DeletePresetTest, DeletingTheFirstOfThreeMovesTheOthersUp) {
    EncoderPresets presets;
    saveAs(presets, "A", valuesWithBitrate("1"));
    saveAs(presets, "B", valuesWithBitrate("2"));
    saveAs(presets, "C", valuesWithBitrate("3"));
    // Saving left "C" selected, so the first entry has to be chosen explicitly.
    presets.box.selected = 0;
    deletePreset(presets);
    EXPECT_THAT(presets.box.entries, ElementsAre("B", "C"));
    EXPECT_EQ(presets.box.selected, -1);
    ASSERT_EQ(presets.table.rowCount(), 3);
    EXPECT_EQ(presets.table.cell(PresetTable::kName, 0), "B");
    EXPECT_EQ(presets.table.cell(PresetTable::kBitrate, 0), "2");
    EXPECT_EQ(presets.table.cell(PresetTable::kName, 1), "C");
    EXPECT_EQ(presets.table.row(2), PresetTable::Row{});
}

// Two rows are the preset and the blank one; without a selection neither may go.
TEST(DeletePresetTest, NothingSelectedChangesNothing) {
    EncoderPresets presets;
    saveAs(presets, "A", valuesWithBitrate("1"));
    presets.box.selected = -1;
    deletePreset(presets);
    EXPECT_THAT(presets.box.entries, ElementsAre("A"));
    EXPECT_EQ(presets.table.rowCount(), 2);
}

// The stored option string is empty here, which shows that the string after loading comes from the
// values and not from that cell. The quality 95 and the bitrate 690000 are both kept in the
// preset; the mode decides which one is used.
TEST(PresetValuesTest, APresetDifferingOnlyInTheModeChangesTheRatePart) {
    EncoderValues quality;
    quality.modeIndex = 2;
    PresetTable table;
    table.StorePreset(0, "Q", quality, "");
    const EncoderValues loaded = presetValues(table.row(0));
    const OptionStringResult before = buildOptionString(EncoderValues{});
    const OptionStringResult after = buildOptionString(loaded);
    EXPECT_EQ(before.options, " -v_mode 0 -v_bitrate 690000");
    EXPECT_EQ(after.options, " -v_mode 2 -v_quality 95");
    EXPECT_FALSE(after.bitrateEnabled);
    EXPECT_TRUE(after.qualityEnabled);
}

// The word in the option cell ticks the flag and so enables the field, but an empty text adds
// neither an option nor a stray space. The cells not set here are empty and read as unticked.
TEST(PresetValuesTest, OptionTickedWithEmptyTextAddsNothing) {
    PresetTable table;
    table.setCell(PresetTable::kMode, 0, "0");
    table.setCell(PresetTable::kBitrate, 0, "690000");
    table.setCell(PresetTable::kOption, 0, "Option");
    const OptionStringResult result = buildOptionString(presetValues(table.row(0)));
    EXPECT_TRUE(result.optionTextEnabled);
    EXPECT_EQ(result.options, " -v_mode 0 -v_bitrate 690000");
}

// These texts are integers, so they convert, but they name no entry of the mode list. With its
// five entries, 0 to 4, "5" is the first one too high. All of them become -1, no selection,
// instead of an error.
TEST(PresetValuesTest, ModeOutsideTheListSelectsNone) {
    for (const char* mode : {"5", "-1", "-7", "2147483647"}) {
        PresetTable table;
        table.setCell(PresetTable::kMode, 0, mode);
        EXPECT_EQ(presetValues(table.row(0)).modeIndex, -1) << mode;
    }
}

// A text that is no whole number is an error, unlike a number out of range. This includes the
// empty text, which a file that ends too early leaves in the cell.
TEST(PresetValuesTest, DamagedModeIsAConversionError) {
    for (const char* mode : {"", "x", "1.5"}) {
        PresetTable table;
        table.setCell(PresetTable::kMode, 0, mode);
        EXPECT_THROW((void)presetValues(table.row(0)), ConversionError) << mode;
    }
}

}  // namespace
}  // namespace tolvane
