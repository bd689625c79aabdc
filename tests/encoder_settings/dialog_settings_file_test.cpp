// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/dialog_settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "encoder_settings/option_string.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/settings_text.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

// Fifteen lines for one preset named name, with bitrate as its bitrate.
std::string presetLines(const std::string& name, const std::string& bitrate = "690000") {
    // The lines follow the table's columns in order: name, mode 0, bitrate, quality 95, clip flag
    // and its four edges, size flag with 640 and 480, deinterlace flag, option flag and option
    // text. Empty lines stand for unset flags and an empty text. The table's sixteenth column, the
    // option string, has no line here.
    return name + "\r\n0\r\n" + bitrate +
           "\r\n95\r\n\r\n0\r\n0\r\n0\r\n0\r\n\r\n640\r\n480\r\n\r\n\r\n\r\n";
}

// GoogleTest builds a new fixture for each test, so a test starts with a directory of its own, no
// settings file in it and default settings. Tests that need a file call write() first; load() and
// save() then work on that same path.
class DialogSettingsFileTest : public testing::Test {
protected:
    // The name has to match the one in m_path, or load() would not see what was written.
    void write(const std::string& content) { m_dir.write("pelmoDlg.env", content); }
    [[nodiscard]] std::string read() const { return m_files.readWholeFile(m_path); }
    // Loading goes into the one m_settings of the test, so a second load() models a later showing
    // of the same dialog, with whatever the first one left in memory.
    void load() { LoadDialogSettings(m_files, m_path, m_settings); }
    void save() { SaveDialogSettings(m_files, m_path, m_settings); }

    // Does what a click on the save button needs: the name is taken from the box's text, so it
    // must be set before savePreset runs. With an existing name the preset is replaced, otherwise
    // it is appended.
    void saveAs(const std::string& name, const std::string& bitrate) {
        EncoderValues values;
        values.bitrate = bitrate;
        m_settings.presets.box.text = name;
        savePreset(m_settings.presets, values, buildOptionString(values).options);
    }

    // Must stay above m_path, whose initializer calls m_dir.file(): members are initialized in the
    // order of their declaration.
    test::TempDir m_dir;
    std::string m_path = m_dir.file("pelmoDlg.env");
    PosixFileSystem m_files;
    DialogSettings m_settings;
};

// With no file, load() leaves the values as they were and the four flags false, which is how a
// caller tells a value read from a default. The save then writes the empty directory, 10, -20 and
// a preset count of 0, without a preset line after them.
TEST_F(DialogSettingsFileTest, FirstRunWithoutAFileChangesNothingAndOkWritesFourLines) {
    m_settings.left = 10;
    m_settings.top = -20;
    load();
    EXPECT_FALSE(m_settings.exDirRead || m_settings.leftRead || m_settings.topRead ||
                 m_settings.presetsRead);
    EXPECT_EQ(m_settings.left, 10);
    save();
    EXPECT_EQ(read(), "\r\n10\r\n-20\r\n0\r\n");
}

// The sum is 4 head lines (directory, left, top, count) and 2 presets of 15 lines, so 34. Saving
// "A" a second time replaces its bitrate and keeps its place before "B", hence the order A=3, B=2.
TEST_F(DialogSettingsFileTest, TwoPresetsGiveThirtyFourLinesWithoutTheOptionString) {
    m_settings.exDir = "/video/";
    saveAs("A", "1");
    saveAs("B", "2");
    saveAs("A", "3");
    save();
    EXPECT_EQ(read(), "/video/\r\n0\r\n0\r\n2\r\n" + presetLines("A", "3") + presetLines("B", "2"));
    EXPECT_EQ(SettingsLines(read()).size(), 34U);
}

// A positive count replaces the presets in memory as a whole: "old" is gone, and the selection and
// the box's text are reset with it, so that neither points at an entry that no longer exists.
TEST_F(DialogSettingsFileTest, ReadingReplacesPresetsWithNoEntrySelected) {
    saveAs("old", "1");
    write("/out/\r\n-3\r\n7\r\n2\r\n" + presetLines("A", "5") + presetLines("B"));
    load();
    EXPECT_EQ(m_settings.exDir, "/out/");
    EXPECT_EQ(m_settings.left, -3);
    EXPECT_EQ(m_settings.top, 7);
    EXPECT_TRUE(m_settings.presetsRead);
    const EncoderPresets& presets = m_settings.presets;
    EXPECT_THAT(presets.box.entries, ElementsAre("A", "B"));
    EXPECT_EQ(presets.box.selected, -1);
    EXPECT_EQ(presets.box.text, "");
    // The table keeps one blank row after the last preset, so two presets give three rows.
    ASSERT_EQ(presets.table.rowCount(), 3);
    EXPECT_EQ(presets.table.cell(PresetTable::kBitrate, 0), "5");
    // The file carries no option string, so the cell stays empty after loading; it has to be built
    // from the other cells.
    EXPECT_EQ(presets.table.cell(PresetTable::kOptionString, 0), "");
    EXPECT_EQ(presets.table.row(2), PresetTable::Row{});
}

// A count written as "0" is taken as "no presets in the file" and leaves the list, the text and
// presetsRead untouched, unlike the counts in the next test.
TEST_F(DialogSettingsFileTest, CountZeroKeepsThePresetsInMemory) {
    saveAs("A", "1");
    write("\r\n0\r\n0\r\n0\r\n");
    load();
    EXPECT_FALSE(m_settings.presetsRead);
    EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("A"));
    EXPECT_EQ(m_settings.presets.box.text, "A");
}

// What protects the presets in memory is the exact text "0", not the number zero: "00" converts to
// 0 as well, yet it empties the list just as "-1" does. The one row left in the table is the blank
// one.
TEST_F(DialogSettingsFileTest, OtherCountsBelowOneEmptyThePresets) {
    for (const char* count : {"00", "-1"}) {
        // Starting from empty presets keeps the second count from depending on what the first one
        // left.
        m_settings.presets = EncoderPresets{};
        saveAs("A", "1");
        write(std::string("\r\n0\r\n0\r\n") + count + "\r\n");
        load();
        EXPECT_TRUE(m_settings.presets.box.entries.empty()) << count;
        EXPECT_EQ(m_settings.presets.box.text, "") << count;
        EXPECT_EQ(m_settings.presets.table.rowCount(), 1) << count;
    }
}

// A preset saved in the dialog lives in memory until the settings are saved, so loading again
// drops "X" and brings back the file's single entry. Saving "X" after that appends it at index 1,
// which shows that box and table agree again.
TEST_F(DialogSettingsFileTest, PresetsSavedInACancelledShowingGiveWayToTheFile) {
    write("\r\n0\r\n0\r\n1\r\n" + presetLines("A"));
    load();
    saveAs("X", "1");
    // Cancelled: nothing written; the next showing reads the file again.
    load();
    EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("A"));
    saveAs("X", "1");
    EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("A", "X"));
    EXPECT_EQ(m_settings.presets.box.selected, 1);
}

// The count promises two presets but the file ends after the name and mode of the first. Lines
// past the end read as empty text, so the second preset gets an empty name and no error arises:
// the preset cells are kept as text while loading.
TEST_F(DialogSettingsFileTest, MissingLinesReadAsEmptyCells) {
    write("\r\n0\r\n0\r\n2\r\nA\r\n1\r\n");
    load();
    EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("A", ""));
    EXPECT_EQ(m_settings.presets.table.cell(PresetTable::kMode, 0), "1");
    EXPECT_EQ(m_settings.presets.table.cell(PresetTable::kBitrate, 0), "");
}

// The message is the part after the path in the error's text. The two flags say how far the
// reading got before it stopped.
struct DamagedCase {
    const char* content;
    const char* message;
    bool leftRead;
    bool topRead;
};

// The head is read in line order: directory, left, top, count. A line that is no integer stops the
// reading there, and the values before it stay taken over. With "/a/", "4", "x" left and directory
// would be set and top would not. The last case has no fourth line at all, which reads as empty
// text and fails in the same way.
TEST_F(DialogSettingsFileTest, ANonIntegerStopsTheReadingAtItsLine) {
    const DamagedCase cases[] = {
        {"/a/\r\nx\r\n5\r\n0\r\n", " の 2 行目: 'x' は整数ではありません", false, false},
        {"/a/\r\n4\r\n\r\n0\r\n", " の 3 行目: '' は整数ではありません", true, false},
        {"/a/\r\n4\r\n5\r\nB\r\n", " の 4 行目: 'B' は整数ではありません", true, true},
        {"/a/\r\n4\r\n5", " の 4 行目: '' は整数ではありません", true, true},
    };
    for (const DamagedCase& c : cases) {
        m_settings = DialogSettings{};
        // This entry is here to show that a failed load leaves the presets in memory alone.
        saveAs("kept", "1");
        write(c.content);
        try {
            // This has to throw; the next statement is reached only when it did not, and marks the
            // test as failed without ending the loop.
            load();
            ADD_FAILURE() << c.content;
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), m_path + c.message);
        }
        // The directory is plain text without a conversion, so it is taken over in all four cases.
        EXPECT_EQ(m_settings.exDir, "/a/");
        EXPECT_EQ(m_settings.leftRead, c.leftRead);
        EXPECT_EQ(m_settings.left, c.leftRead ? 4 : 0);
        EXPECT_EQ(m_settings.topRead, c.topRead);
        // Stays false even when the count itself is the damaged line, since no preset has been
        // read by then.
        EXPECT_FALSE(m_settings.presetsRead);
        EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("kept"));
    }
}

// A damaged count must not make the program create two billion rows. One preset is really there,
// so entry 0 is "A" and the rest up to the bound are filled with empty ones.
TEST_F(DialogSettingsFileTest, AHugeCountCreatesEmptyPresetsOnlyUpToTheBound) {
    write("\r\n0\r\n0\r\n2000000000\r\n" + presetLines("A"));
    load();
    const EncoderPresets& presets = m_settings.presets;
    ASSERT_EQ(presets.box.entries.size(), std::size_t{kEmptyPresetBound});
    EXPECT_EQ(presets.table.presetCount(), kEmptyPresetBound);
    EXPECT_EQ(presets.box.entries.front(), "A");
    EXPECT_EQ(presets.box.entries.back(), "");
}

// The bound limits the empty filling, not real data. The loop runs to the bound inclusive and so
// writes one preset more than it: P0 to P1000 with a bound of 1000, and all 1001 are read.
TEST_F(DialogSettingsFileTest, PresetsTheFileHoldsAreReadBeyondTheBound) {
    std::string content = "\r\n0\r\n0\r\n2000000000\r\n";
    for (int k = 0; k <= kEmptyPresetBound; ++k) content += presetLines("P" + std::to_string(k));
    write(content);
    load();
    EXPECT_EQ(m_settings.presets.table.presetCount(), kEmptyPresetBound + 1);
    EXPECT_EQ(m_settings.presets.box.entries.back(), "P1000");
}

// In a file with one value per line, a line break inside a name would shift all lines after it.
// The unchanged content shows that the refusal comes before the file is touched.
TEST_F(DialogSettingsFileTest, APresetValueWithALineBreakIsRefusedBeforeWriting) {
    write("kept\r\n");
    saveAs("two\r\nlines", "1");
    EXPECT_THROW(save(), IoError);
    EXPECT_EQ(read(), "kept\r\n");
}

// Filled-up presets exist in memory only. After the cut there are 1000 entries, of which 998 are
// empty; the save drops those and writes a count of 2, so the next load finds a matching count and
// resets the notice to empty.
TEST_F(DialogSettingsFileTest, ACutCountIsSaidOnceAndOnlyTheRealPresetsAreWrittenBack) {
    write("/v/\r\n0\r\n0\r\n2000000000\r\n" + presetLines("A") + presetLines("B", "7"));
    load();
    EXPECT_EQ(m_settings.notice, "プリセットの読み込み '" + m_path +
                                     "': プリセット数 2000000000 はファイルにあるプリセットより多い"
                                     "ため、1000 個に切り詰めました");
    save();
    EXPECT_EQ(read(), "/v/\r\n0\r\n0\r\n2\r\n" + presetLines("A") + presetLines("B", "7"));
    load();
    EXPECT_EQ(m_settings.notice, "");
    EXPECT_THAT(m_settings.presets.box.entries, ElementsAre("A", "B"));
}

// A count of 3 with one preset creates two empty ones, silently, because 3 is within the bound.
// They are dropped on saving all the same, so the count written back is 1.
TEST_F(DialogSettingsFileTest, ACountWithinTheBoundIsNotCutAndSaysNothing) {
    write("\r\n0\r\n0\r\n3\r\n" + presetLines("A"));
    load();
    EXPECT_EQ(m_settings.notice, "");
    EXPECT_EQ(m_settings.presets.table.presetCount(), 3);
    save();
    EXPECT_EQ(read(), "\r\n0\r\n0\r\n1\r\n" + presetLines("A"));
}

// Saving does not create the directory for the file; the caller gets the error instead.
TEST_F(DialogSettingsFileTest, WritingIntoAMissingDirectoryIsAnIoError) {
    EXPECT_THROW(SaveDialogSettings(m_files, m_dir.file("missing/pelmoDlg.env"), m_settings),
                 IoError);
}

// One instance of the program: its dialog's settings, read and written through the core calls.
class Instance {
public:
    // The file system is held by reference, so it must outlive the instance. The tests pass the
    // fixture's m_files, shared by both instances, as they share the path.
    Instance(const FileSystem& files, std::string path) : m_files(files), m_path(std::move(path)) {}

    void load() { LoadDialogSettings(m_files, m_path, m_settings); }
    // Saving also changes m_settings: presets that another instance wrote to the file meanwhile
    // show up in presets() afterwards.
    void save() { SaveDialogSettings(m_files, m_path, m_settings); }
    void savePresetAs(const std::string& name, const std::string& bitrate) {
        EncoderValues values;
        values.bitrate = bitrate;
        m_settings.presets.box.text = name;
        savePreset(m_settings.presets, values, buildOptionString(values).options);
    }
    // Selects the entry and deletes it, as a user would. For a name that is not in the box the
    // index would be the number of entries, one past the last, so callers name presets the box
    // holds.
    void deletePresetNamed(const std::string& name) {
        const auto& entries = m_settings.presets.box.entries;
        m_settings.presets.box.selected =
            static_cast<int>(std::find(entries.begin(), entries.end(), name) - entries.begin());
        deletePreset(m_settings.presets);
    }
    [[nodiscard]] const EncoderPresets& presets() const { return m_settings.presets; }

private:
    const FileSystem& m_files;
    std::string m_path;
    DialogSettings m_settings;
};

// The presets of the file as "name=bitrate", in its order.
std::vector<std::string> presetsOf(const FileSystem& files, const std::string& path) {
    // Fresh settings make the result depend on the file alone, not on what an instance has in
    // memory.
    DialogSettings read;
    LoadDialogSettings(files, path, read);
    std::vector<std::string> presets;
    // presetCount() leaves out the blank row at the table's end, so that row does not appear as
    // "=".
    for (int row = 0; row < read.presets.table.presetCount(); ++row) {
        presets.push_back(read.presets.table.cell(PresetTable::kName, row) + "=" +
                          read.presets.table.cell(PresetTable::kBitrate, row));
    }
    return presets;
}

// The name describes the rule under test and is shown when a case fails.
struct TwoInstancesCase {
    const char* name;
    // Run by instance 2 and then by instance 1 between loading the file and saving it, in
    // that order: "+N=B" saves preset N with bitrate B, "-N" deletes N.
    std::vector<std::string> second;
    std::vector<std::string> first;
    // Expected presets after both saves, in the form and order presetsOf() gives.
    std::vector<std::string> file;
};

void act(Instance& instance, const std::vector<std::string>& actions) {
    for (const std::string& action : actions) {
        // For "+X=2" the '=' is at 2, so one character from position 1 is taken, "X". A deletion
        // such as "-Q" has no '='; find() then gives npos, and substr() cuts the huge length down
        // to the rest of the text, "Q".
        const std::string name = action.substr(1, action.find('=') - 1);
        if (action.front() == '-') {
            instance.deletePresetNamed(name);
        } else {
            instance.savePresetAs(name, action.substr(action.find('=') + 1));
        }
    }
}

// Both show the dialog on a file holding P and Q; instance 2 ends with OK first.
TEST_F(DialogSettingsFileTest, TwoInstancesKeepEachOthersNewPresets) {
    // In the first case instance 2 writes P, Q, X, Z. Instance 1 holds P, Q, Y, writes these first
    // and then adds X and Z, which it had neither loaded nor deleted. In the third case it has
    // changed nothing, yet its loaded P=1 and Q=1 win over the other's new value and deletion.
    const TwoInstancesCase cases[] = {
        {"new presets of both, the other's after this one's in its order",
         {"+X=2", "+Z=3"},
         {"+Y=4"},
         {"P=1", "Q=1", "Y=4", "X=2", "Z=3"}},
        {"this one's values win for a name both saved", {"+X=2"}, {"+X=5"}, {"P=1", "Q=1", "X=5"}},
        {"this one's values win for a name it loaded", {"+P=9", "-Q"}, {}, {"P=1", "Q=1"}},
        {"a name this one deleted stays deleted", {"+Q=9"}, {"-Q"}, {"P=1"}},
        {"a name deleted and saved again here is this one's",
         {"+Q=9"},
         {"-Q", "+Q=7"},
         {"P=1", "Q=7"}},
    };
    for (const TwoInstancesCase& c : cases) {
        SCOPED_TRACE(c.name);
        write("\r\n0\r\n0\r\n2\r\n" + presetLines("P", "1") + presetLines("Q", "1"));
        Instance first(m_files, m_path);
        Instance second(m_files, m_path);
        // Both must load before either acts, so that each starts from P and Q and neither has seen
        // the other's changes.
        first.load();
        second.load();
        act(second, c.second);
        // This save comes before the first instance acts or saves. The first does not load again,
        // so its own save has to bring the two together.
        second.save();
        act(first, c.first);
        first.save();
        EXPECT_EQ(presetsOf(m_files, m_path), c.file);
        // The first instance's box must show the merged list too, not just the file.
        EXPECT_EQ(first.presets().box.entries.size(), c.file.size());
    }
}

// Neither instance loaded anything, so both names count as new. The second one saves last, so its
// own "B" comes first and the "A" it finds in the file follows.
TEST_F(DialogSettingsFileTest, TwoInstancesWithoutAFileKeepBothPresets) {
    Instance first(m_files, m_path);
    Instance second(m_files, m_path);
    first.load();
    second.load();
    first.savePresetAs("A", "1");
    second.savePresetAs("B", "2");
    first.save();
    second.save();
    EXPECT_THAT(presetsOf(m_files, m_path), ElementsAre("B=2", "A=1"));
}

// After a save the kept presets are this dialog's own: it may delete them, and a preset it
// deleted earlier that another instance saves afresh later is the other's.
TEST_F(DialogSettingsFileTest, PresetsKeptFromAnotherInstanceBelongToTheNextSave) {
    write("\r\n0\r\n0\r\n1\r\n" + presetLines("P", "1"));
    Instance first(m_files, m_path);
    Instance second(m_files, m_path);
    first.load();
    second.load();
    second.savePresetAs("X", "2");
    second.save();
    // "P" was loaded and is deleted here, while "X" is known only from the file. The save
    // therefore leaves out "P" and takes in "X".
    first.deletePresetNamed("P");
    first.save();
    EXPECT_THAT(first.presets().box.entries, ElementsAre("X"));
    // Loading again gives the second instance the file's current state, "X" alone, so "P" is a new
    // preset when saved below.
    second.load();
    second.savePresetAs("P", "3");
    second.save();
    // "X" came in with the first instance's previous save and now counts as its own, so the
    // deletion holds. Its earlier deletion of "P" was settled by that save too, so the new P=3 is
    // kept as the other's.
    first.deletePresetNamed("X");
    first.save();
    EXPECT_THAT(presetsOf(m_files, m_path), ElementsAre("P=3"));
}

// The file appears after the load, so saving meets content it has not seen. Because the count "B"
// cannot be converted, "X" is not kept, and the save goes on without an error and writes "A"
// alone.
TEST_F(DialogSettingsFileTest, AFileWhoseCountIsNoIntegerKeepsNothingAndIsWrittenOver) {
    load();
    saveAs("A", "1");
    write("\r\n0\r\n0\r\nB\r\n" + presetLines("X"));
    save();
    EXPECT_THAT(presetsOf(m_files, m_path), ElementsAre("A=1"));
}

}  // namespace
}  // namespace tolvane
