// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_state.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Records every applied value as "name=value", in order.
class RecordingTarget final : public MainSettingsTarget {
public:
    std::vector<std::string> applied;

    void setIndexDir(const std::string& dir) override { add("indexDir", dir); }
    void setLastExportDir(const std::string& dir) override { add("lastExportDir", dir); }
    void setLeft(int left) override { add("left", std::to_string(left)); }
    void setTop(int top) override { add("top", std::to_string(top)); }
    void setOuterHeight(int height) override { add("height", std::to_string(height)); }
    void setOuterWidth(int width) override { add("width", std::to_string(width)); }
    // Columns count from 1 here, so the first stored width is recorded as "col1=...".
    void setColumnWidth(int column, int width) override {
        add("col" + std::to_string(column), std::to_string(width));
    }

private:
    // Names and values share one list, so a single comparison checks both the values and the order
    // in which they were set.
    void add(const std::string& name, const std::string& value) {
        applied.push_back(name + "=" + value);
    }
};

// The eighteen lines are two folders, left, top, height, width and twelve column widths. Height
// stands before width, and the differing 300 and 700 make a swap of the two show up.
const std::string kFullFile =
    "/rec/\r\n/out/\r\n-50\r\n-20\r\n300\r\n700\r\n"
    "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n";

const std::vector<std::string> kFullApplied = {"indexDir=/rec/", "lastExportDir=/out/",
                                               "left=-50",       "top=-20",
                                               "height=300",     "width=700",
                                               "col1=1",         "col2=2",
                                               "col3=3",         "col4=4",
                                               "col5=5",         "col6=6",
                                               "col7=7",         "col8=8",
                                               "col9=9",         "col10=10",
                                               "col11=11",       "col12=12"};

class MainSettingsTest : public ::testing::Test {
protected:
    // Reads content through a real file and returns a copy of all that m_target has received. The
    // target is not emptied first, so a second call in the same test would return the values of
    // both; across tests, GoogleTest builds a new fixture.
    std::vector<std::string> load(const std::string& content) {
        const std::string path = m_dir.write("pelmo.env", content);
        readMainSettings(m_files, path, m_target);
        return m_target.applied;
    }

    test::TempDir m_dir;
    PosixFileSystem m_files;
    RecordingTarget m_target;
};

// A missing file is no error: the call returns normally and sets nothing, so the target keeps
// whatever it had.
TEST_F(MainSettingsTest, MissingFileAppliesNothing) {
    readMainSettings(m_files, m_dir.file("pelmo.env"), m_target);
    EXPECT_TRUE(m_target.applied.empty());
}

TEST_F(MainSettingsTest, AppliesEighteenLinesInFileOrder) {
    EXPECT_EQ(load(kFullFile), kFullApplied);
}

TEST_F(MainSettingsTest, ReadsBareLineFeedsAndIgnoresLinesAfterTheEighteenth) {
    std::string content = kFullFile + "junk\r\nmore\r\n";
    std::erase(content, '\r');
    EXPECT_EQ(load(content), kFullApplied);
}

TEST_F(MainSettingsTest, StopsAtTheFirstLineThatIsNoInteger) {
    struct Case {
        std::string content;
        std::string badText;
        std::size_t appliedBefore;
        const char* line;
    };
    // In the first case the file ends after two lines, and the missing third counts as an empty
    // text that fails to convert. The third case shows that blanks around a number are not
    // trimmed, the last that the check reaches the final line.
    const Case cases[] = {
        {"/rec/\r\n/out/\r\n", "", 2, "3"},
        {"/rec/\r\n/out/\r\n10\r\n20\r\nx\r\n700\r\n", "x", 4, "5"},
        {"a\r\nb\r\n1\r\n2\r\n3\r\n4\r\n5\r\n 6 \r\n", " 6 ", 7, "8"},
        {"a\r\nb\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"
         "14\r\n15\r\n16.5\r\n",
         "16.5", 17, "18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // A fresh target for each case, since applied values would otherwise add up and spoil the
        // count below.
        RecordingTarget target;
        const std::string path = m_dir.write("pelmo.env", c.content);
        try {
            readMainSettings(m_files, path, target);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            // The error carries the offending text unchanged, blanks included, and its message
            // adds the path and the line number counted from 1.
            EXPECT_EQ(error.text(), c.badText);
            EXPECT_EQ(std::string(error.what()),
                      path + " の " + c.line + " 行目: '" + c.badText + "' は整数ではありません");
        }
        EXPECT_EQ(target.applied.size(), c.appliedBefore);
    }
}

// Holds the same values as kFullFile, so encoding it must give that text and reading it back must
// give kFullApplied. Change the three together.
MainSettings sampleSettings() {
    MainSettings settings;
    settings.listedDir = "/rec/";
    settings.lastExportDir = "/out/";
    settings.left = -50;
    settings.top = -20;
    settings.height = 300;
    settings.width = 700;
    for (int i = 0; i < MainSettings::kStoredColumns; ++i) {
        // The array counts from 0 and the columns from 1: index 0 holds the width of column 1,
        // which is 1.
        settings.columnWidths[static_cast<std::size_t>(i)] = i + 1;
    }
    return settings;
}

TEST_F(MainSettingsTest, WritesEighteenCrLfLinesHeightBeforeWidth) {
    EXPECT_EQ(encodeMainSettings(sampleSettings()), kFullFile);
    // Default settings have empty folders and zero positions. Two bare line ends of 2 characters
    // and two "0" lines of 3 make up the 10 characters compared.
    EXPECT_EQ(encodeMainSettings(MainSettings{}).substr(0, 10), "\r\n\r\n0\r\n0\r\n");
}

// The round trip also ties the names together: listedDir comes back through setIndexDir, and
// columnWidths[i] as column i + 1.
TEST_F(MainSettingsTest, SaveReplacesTheFileAndReadsBack) {
    const std::string path = m_dir.write("pelmo.env", "old content that is longer\r\n");
    writeMainSettings(m_files, path, sampleSettings());
    readMainSettings(m_files, path, m_target);
    EXPECT_EQ(m_target.applied, kFullApplied);
}

// The folder "gone" is never created. writeMainSettings does not make it; creating the settings
// folder is the separate step of makeSettingsFolderFor.
TEST_F(MainSettingsTest, SaveIntoAMissingDirectoryThrowsIoError) {
    EXPECT_THROW(writeMainSettings(m_files, m_dir.file("gone/pelmo.env"), sampleSettings()),
                 IoError);
}

TEST_F(MainSettingsTest, ADirectoryWithALineBreakIsRefusedBeforeWriting) {
    const std::string path = m_dir.write("pelmo.env", kFullFile);
    MainSettings settings = sampleSettings();
    settings.lastExportDir = "/out\n12/";
    EXPECT_THROW(writeMainSettings(m_files, path, settings), IoError);
    // The refusal has to come before the file is touched, so the earlier settings are still there
    // in full.
    EXPECT_EQ(m_files.readWholeFile(path), kFullFile);
}

TEST(MainStateTest, SettingsPathsFollowTheStartDirectory) {
    EXPECT_EQ(mainSettingsPath("/home/u"), "/home/u/pelmo.env");
    EXPECT_EQ(dialogSettingsPath("/home/u"), "/home/u/pelmoDlg.env");
}

TEST(MainStateTest, SettingsFolderFollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        std::string folder;
    };
    // An absolute first value wins; an empty or relative one counts as unset, and the home folder
    // is used instead. That must be absolute too, or the result is empty. A trailing slash never
    // doubles: "/home/u/" gives "/home/u/.config/tolvane" and "/" gives "/.config/tolvane".
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config/tolvane"},
        {"/x/config/", "/home/u", "/x/config/tolvane"},
        {nullptr, "/home/u", "/home/u/.config/tolvane"},
        {"", "/home/u/", "/home/u/.config/tolvane"},
        {"relative", "/home/u", "/home/u/.config/tolvane"},
        {nullptr, "/", "/.config/tolvane"},
        {nullptr, nullptr, ""},
        {"", "relative", ""},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so the message swaps in "(unset)".
        EXPECT_EQ(settingsFolder(c.xdgConfigHome, c.home), c.folder)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

// The two files are looked up separately: one found in the start directory is used there, while
// the other may still go to the settings folder.
TEST(MainStateTest, EachSettingsFileStaysInTheStartDirectoryWhenItIsThere) {
    const test::TempDir dir;
    const std::string start = dir.makeFolder("start");
    const std::string folder = dir.file("config/tolvane");
    const PosixFileSystem files;
    struct Case {
        bool mainHere;
        bool dialogHere;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        if (c.mainHere) dir.write("start/pelmo.env", "");
        if (c.dialogHere) dir.write("start/pelmoDlg.env", "");
        const SettingsPaths paths = settingsPaths(files, start, folder);
        EXPECT_EQ(paths.main, (c.mainHere ? start : folder) + "/pelmo.env");
        EXPECT_EQ(paths.dialog, (c.dialogHere ? start : folder) + "/pelmoDlg.env");
        // Clears the start directory for the next case. Without it, the main file of the second
        // case would still be there in the third, which expects it to be absent. A failed delete
        // is accepted only where the case wrote no file.
        EXPECT_TRUE(files.deleteFile(start + "/pelmo.env") || !c.mainHere);
        EXPECT_TRUE(files.deleteFile(start + "/pelmoDlg.env") || !c.dialogHere);
    }
    // Without a settings folder (no HOME) both stay where the program started.
    EXPECT_EQ(settingsPaths(files, start, "").main, start + "/pelmo.env");
}

TEST(MainStateTest, OnlyTheSettingsFolderIsCreatedBeforeAWrite) {
    const test::TempDir dir;
    const PosixFileSystem files;
    const std::string folder = dir.file("config/tolvane");
    // This path lies outside the settings folder, so neither that folder nor the missing "start"
    // may be created.
    makeSettingsFolderFor(files, dir.file("start/pelmo.env"), folder);
    EXPECT_EQ(files.entryKind(folder), EntryKind::Missing);
    EXPECT_EQ(files.entryKind(dir.file("start")), EntryKind::Missing);

    // Here the parent "config" is missing as well, so both levels have to be made.
    makeSettingsFolderFor(files, folder + "/pelmo.env", folder);
    EXPECT_EQ(files.entryKind(folder), EntryKind::Folder);
    writeMainSettings(files, folder + "/pelmo.env", sampleSettings());
    EXPECT_EQ(files.readWholeFile(folder + "/pelmo.env"), kFullFile);
    makeSettingsFolderFor(files, folder + "/pelmoDlg.env", folder);  // already there
}

TEST(MainStateTest, ASettingsFolderThatCannotBeMadeIsAnIoErrorNamingIt) {
    const test::TempDir dir;
    const PosixFileSystem files;
    // A plain file named "config" blocks the way, so the folder "config/tolvane" cannot be made
    // below it.
    dir.write("config", "a file in the way");
    const std::string folder = dir.file("config/tolvane");
    try {
        makeSettingsFolderFor(files, folder + "/pelmo.env", folder);
        ADD_FAILURE() << "made";
    } catch (const IoError& error) {
        // The searched path is also the beginning of the full folder path, so a message naming
        // either one passes.
        EXPECT_NE(std::string(error.what()).find(dir.file("config")), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace tolvane
