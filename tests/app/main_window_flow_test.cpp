// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_settings.h"
#include "app/main_state.h"
#include "app/start_listing.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/errors.h"
#include "platform/text_collator.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;

// The real files, started in a chosen directory.
class StartedIn final : public test::ForwardingFileSystem {
public:
    explicit StartedIn(std::string dir) : m_dir(std::move(dir)) {}
    // The start-up builds both settings paths from this answer, so a test picks the start
    // directory without changing the working directory of the process.
    [[nodiscard]] std::string currentDirectory() const override { return m_dir; }

private:
    std::string m_dir;
};

// Logs each call with what the state held at that moment, and answers as scripted.
class ScriptedShell final : public MainWindowShell {
public:
    explicit ScriptedShell(MainState& state) : m_state(state) {}

    std::vector<std::string> log;
    std::string settingsIndexDir;  // what the settings file gives
    bool settingsFault = false;
    bool saveFault = false;
    std::string answer;  // the picker's; empty for a cancel

    void LoadMainSettings() override {
        // Logged before the throw, so a failed load still shows in the log. On a fault IndexDir
        // keeps the value it had.
        log.push_back("load " + m_state.SettingsPath);
        if (settingsFault) throw ConversionError("x");
        m_state.IndexDir = settingsIndexDir;
    }
    void SaveMainSettings() override {
        // The entry carries IndexDir as it is at the call, which lets a test see that IndexDir was
        // updated before the save and not after it.
        log.push_back("save IndexDir=" + m_state.IndexDir);
        if (saveFault) throw IoError(m_state.SettingsPath, "書き込み", "失敗");
    }
    void ColWidthAdjustment() override { log.push_back("adjust"); }
    void setPickerInitialDir(const std::string& dir) override { log.push_back("initial " + dir); }
    // Stores the answer and also writes it to the status line. A cancel therefore logs "status "
    // with nothing behind it and leaves PickedDir empty.
    void PickDirectory() override {
        log.push_back("pick");
        m_state.PickedDir = answer;
        setStatusText(answer);
    }
    void setStatusText(const std::string& text) override { log.push_back("status " + text); }
    void showError(const std::string& message) override { log.push_back("error " + message); }

private:
    MainState& m_state;
};

class MainWindowFlowTest : public ::testing::Test {
protected:
    // A visible width to begin with, so a later width of 0 can only come from the start-up hiding
    // the mark column.
    MainWindowFlowTest() { m_grid.setColumnWidth(column::Mark, 64); }

    // Directories carry a trailing slash here, the form in which IndexDir and the listing calls
    // take them.
    [[nodiscard]] std::string recordings() const { return m_dir.path() + "/rec/"; }
    [[nodiscard]] std::string empty() const { return m_dir.path() + "/empty/"; }

    // Leaves two recordings in rec, none in empty, and a start directory without a settings file.
    // A listing of rec thus gives 3 grid rows, the heading and two recordings.
    void SetUp() override {
        m_dir.makeFolder("rec");
        m_dir.makeFolder("empty");
        m_dir.makeFolder("start");
        // The target has no extension; on disk the file is 200501010000001.svi, the name the drop
        // test uses.
        test::IndexFileBuilder().title("a").writeTo(m_dir, "rec/200501010000001");
        test::IndexFileBuilder().title("b").writeTo(m_dir, "rec/200501010000002");
    }

    // Members are initialised in the order of declaration, and later ones hold references to
    // earlier ones: m_catalogue to the search, the files and the collator, m_shell to m_state,
    // m_parts to nearly all. Moving one up would bind it to something not yet built.
    test::TempDir m_dir;
    StartedIn m_files{m_dir.path() + "/start"};
    PosixDirectorySearch m_search;
    std::unique_ptr<TextCollator> m_collator = makeLocaleCollator(LetterCase::Sensitive);
    DiskServices m_catalogue{m_search, m_files, *m_collator};
    MainState m_state;
    RecordingGrid m_grid;
    ScriptedShell m_shell{m_state};
    MainWindowParts m_parts{m_state, m_grid, m_catalogue, m_shell, {}};
};

TEST_F(MainWindowFlowTest, StartUpFixesThePathsLoadsAdjustsThenListsIndexDir) {
    m_shell.settingsIndexDir = recordings();
    startMainWindow(m_parts);
    const std::string start = m_dir.path() + "/start";
    EXPECT_EQ(m_state.SettingsPath, start + "/pelmo.env");
    EXPECT_EQ(m_state.DialogSettingsPath, start + "/pelmoDlg.env");
    // The order matters: the settings give IndexDir before the listing needs it, and the status
    // line comes last. No save is logged, since IndexDir came from the settings file itself.
    EXPECT_THAT(m_shell.log, ElementsAre("load " + start + "/pelmo.env", "adjust",
                                         "status 2 個の番組を読み込んだよ"));
    EXPECT_EQ(m_grid.columnWidth(column::Mark), 0);
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, StartUpWithAGivenDirectoryListsItAndRemembersItAsFileOpenWould) {
    m_shell.settingsIndexDir = empty();
    startMainWindow(m_parts, recordings());
    // The settings name the empty folder, yet the given directory is listed. Being new, it is also
    // saved, after the listing.
    EXPECT_THAT(m_shell.log,
                ElementsAre("load " + m_state.SettingsPath, "adjust",
                            "status 2 個の番組を読み込んだよ", "save IndexDir=" + recordings()));
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, StartUpWithoutIndexFilesLeavesTheStatusLineAlone) {
    m_shell.settingsIndexDir = empty();
    startMainWindow(m_parts);
    EXPECT_THAT(m_shell.log, ElementsAre("load " + m_state.SettingsPath, "adjust"));
    // An empty listing keeps 2 rows, the heading and one blank row, not 1.
    EXPECT_EQ(m_grid.rowCount(), 2);
}

TEST_F(MainWindowFlowTest, ADamagedSettingsFileEndsTheStartUpWithTheListAsLaidOut) {
    m_shell.settingsIndexDir = recordings();
    m_shell.settingsFault = true;
    // The exception leaves startMainWindow to its caller. The mark column is already hidden by
    // then, so the layout comes before the load, while the width adjustment and the listing are
    // never reached.
    EXPECT_THROW(startMainWindow(m_parts), ConversionError);
    EXPECT_THAT(m_shell.log, ElementsAre("load " + m_state.SettingsPath));
    EXPECT_EQ(m_grid.columnWidth(column::Mark), 0);
    EXPECT_EQ(m_grid.rowCount(), 2);
    EXPECT_EQ(m_grid.cell(column::IndexPath, 1), "");
}

// A listing begun before the window is taken only when it is of IndexDir; either way the start-up
// logs, lists and reports what it would without one.
TEST_F(MainWindowFlowTest, AnEarlyListingEndsTheStartUpAsTheStartUpsOwnListing) {
    // A folder with an index file's extension cannot be read as one, so the log to compare also
    // holds the report of a failed entry.
    m_dir.makeFolder("rec/x.svi");
    m_shell.settingsIndexDir = recordings();
    startMainWindow(m_parts);
    const std::vector<std::string> log = m_shell.log;
    const RecordingGrid listed = m_grid;
    // The first round offers a listing of the right directory, the second one of another
    // directory. Each gets its own state, grid and shell, so nothing carries over from the
    // reference run above.
    for (const std::string& earlyDir : {recordings(), empty()}) {
        MainState state;
        RecordingGrid grid;
        ScriptedShell shell(state);
        shell.settingsIndexDir = recordings();
        StartListing early(earlyDir);
        startMainWindow({state, grid, m_catalogue, shell, {}}, {}, &early);
        EXPECT_EQ(shell.log, log) << earlyDir;
        // Must stop the test on a mismatch, because the loop below reads the same row numbers from
        // both grids.
        ASSERT_EQ(grid.rowCount(), listed.rowCount()) << earlyDir;
        for (int row = 0; row < grid.rowCount(); ++row) {
            EXPECT_EQ(grid.row(row), listed.row(row)) << earlyDir << " row " << row;
        }
    }
}

TEST_F(MainWindowFlowTest, TheDirectoryListedAtStartIsTheOneTheSettingsFileNames) {
    MainSettings settings;
    settings.listedDir = recordings();
    struct Case {
        std::optional<std::string> file;  // the main settings file in the start directory
        std::optional<std::string> listed;
    };
    // The cases share one file and run in order: the case without a file has to stay first, since
    // the later ones write it. No file gives an empty directory, a file that cannot be decoded
    // gives no value at all.
    const Case cases[] = {
        {std::nullopt, ""},
        {encodeMainSettings(settings), recordings()},
        {"/rec/\r\nnot a number\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.file) m_dir.write("start/pelmo.env", *c.file);
        EXPECT_EQ(directoryListedAtStart(m_files, {}), c.listed) << c.file.value_or("(none)");
    }
}

TEST_F(MainWindowFlowTest, ReloadShowsOneErrorBoxNamingEachEntryThatCouldNotBeRead) {
    m_dir.makeFolder("rec/x.svi");
    m_dir.makeFolder("rec/y.svi");
    reloadList(m_parts, recordings());
    const std::string reason = "': 通常のファイルではありません";
    // All three matchers apply to one log entry, so both folders must be named in a single error
    // box. The two readable recordings are listed all the same.
    EXPECT_THAT(m_shell.log,
                ElementsAre("status 2 個の番組を読み込んだよ / 読み込めなかったファイル 2 個",
                            ::testing::AllOf(::testing::HasSubstr("x.svi" + reason),
                                             ::testing::HasSubstr("y.svi" + reason),
                                             ::testing::StartsWith("error "))));
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, F12OpensTheDataFileAsAnAbsolutePathAndSaysWhenNothingCould) {
    struct Case {
        std::string dataPath;
        bool opens;
        std::vector<std::string> opened;
        std::vector<std::string> log;
    };
    const std::string start = m_dir.path() + "/start";
    // A relative path is joined to the start directory, an absolute one is passed on as it is, and
    // an empty cell never reaches the opener.
    const Case cases[] = {
        {"200501010000001/200501010000001.m2p",
         true,
         {start + "/200501010000001/200501010000001.m2p"},
         {}},
        {"/media/rec/N.m2p", true, {"/media/rec/N.m2p"}, {}},
        {"/media/rec/N.m2p",
         false,
         {"/media/rec/N.m2p"},
         {"status /media/rec/N.m2p を開けませんでした"}},
        {"", true, {}, {}},
    };
    for (const Case& c : cases) {
        // The cases share the fixture, so the log of the case before has to go first.
        m_shell.log.clear();
        m_grid.setCell(column::DataPath, 1, c.dataPath);
        std::vector<std::string> opened;
        openDataFile(m_parts, 1, [&](const std::string& path, const std::function<void()>& failed) {
            opened.push_back(path);
            // Calls the failure callback at once, before openDataFile returns, so its status line
            // is in the log when the checks run.
            if (!c.opens) failed();
        });
        EXPECT_EQ(opened, c.opened) << c.dataPath;
        EXPECT_EQ(m_shell.log, c.log) << c.dataPath;
    }
}

TEST_F(MainWindowFlowTest, OpenListsTheAnswerThenMakesItIndexDirAndSaves) {
    m_state.IndexDir = empty();
    m_shell.answer = recordings();
    // More rows than the listing fills, to show that the old ones are dropped: 5 become 3.
    m_grid.setRowCount(5);
    openIndexDirectory(m_parts);
    // The picker is told the old IndexDir first. Its own status text is then replaced by the
    // count, and the save comes last, with the new directory.
    EXPECT_THAT(m_shell.log,
                ElementsAre("initial " + empty(), "pick", "status " + recordings(),
                            "status 2 個の番組を読み込んだよ", "save IndexDir=" + recordings()));
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, OpenWithoutIndexDirStartsThePickerWhereItWas) {
    m_shell.answer = empty();
    openIndexDirectory(m_parts);
    // The listing finds nothing, so the status line keeps the picked directory.
    EXPECT_THAT(m_shell.log, ElementsAre("pick", "status " + empty(), "save IndexDir=" + empty()));
    EXPECT_EQ(m_state.IndexDir, empty());
}

TEST_F(MainWindowFlowTest, ACancelledOpenChangesNothingButTheStatusLine) {
    m_state.IndexDir = recordings();
    m_grid.setRowCount(4);
    m_grid.setCell(column::Title, 3, "kept");
    openIndexDirectory(m_parts);
    // No save and no count follow the picker. The text in row 3 would be gone had a listing run.
    EXPECT_THAT(m_shell.log, ElementsAre("initial " + recordings(), "pick", "status "));
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.cell(column::Title, 3), "kept");
}

TEST_F(MainWindowFlowTest, ASaveThatFailsAfterOpenLeavesTheNewListAndIndexDir) {
    m_shell.answer = recordings();
    m_shell.saveFault = true;
    // The error reaches the caller and nothing is rolled back: the list and IndexDir stay as they
    // were when the save began.
    EXPECT_THROW(openIndexDirectory(m_parts), IoError);
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, ADroppedFolderOrIndexFileNamesTheFolderToList) {
    const std::string root = m_dir.path();
    m_dir.write("rec/notes.txt", "x");
    // Upper-case extension, and empty: the drop is judged by the name and kind of the entry, not
    // by its content.
    m_dir.write("RECORD.SVI", "");
    // The folder link is expected to keep its own name, to-rec/, instead of the folder it points
    // to.
    ASSERT_EQ(::symlink((root + "/rec").c_str(), (root + "/to-rec").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/rec/notes.txt").c_str(), (root + "/to-notes").c_str()), 0);
    // Opening a pipe without a writer for reading blocks, so this case would hang if the path were
    // opened in the ordinary way to judge it.
    ASSERT_EQ(::mkfifo((root + "/pipe.svi").c_str(), 0644), 0);
    const struct {
        std::string dropped;
        std::string listed;
    } cases[] = {
        {root + "/rec", recordings()},
        {root + "/rec/", recordings()},
        {root + "/to-rec", root + "/to-rec/"},
        {root + "/rec/200501010000001.svi", recordings()},
        {root + "/RECORD.SVI", root + "/"},
        // The listing itself says what it cannot read, as for any index file there.
        {root + "/pipe.svi", root + "/"},
        {root + "/rec/notes.txt", ""},
        {root + "/to-notes", ""},
        {root + "/rec/missing.svi", ""},
        {root + "/missing", ""},
        {"rec", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(droppedDirectory(m_files, c.dropped), c.listed) << c.dropped;
    }
}

TEST_F(MainWindowFlowTest, ADroppedFolderIsListedAndRememberedAsFileOpenWould) {
    m_state.IndexDir = empty();
    m_grid.setRowCount(5);
    EXPECT_TRUE(openDroppedPath(m_parts, m_dir.path() + "/rec"));
    // Neither "initial" nor "pick" appears, but the rest is the sequence of an answered picker.
    // The slash missing from the dropped path has been added.
    EXPECT_THAT(m_shell.log,
                ElementsAre("status " + recordings(), "status 2 個の番組を読み込んだよ",
                            "save IndexDir=" + recordings()));
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.rowCount(), 3);
}

TEST_F(MainWindowFlowTest, ARefusedDropChangesNothing) {
    m_state.IndexDir = recordings();
    m_grid.setRowCount(4);
    m_grid.setCell(column::Title, 3, "kept");
    m_dir.write("notes.txt", "x");
    EXPECT_FALSE(openDroppedPath(m_parts, m_dir.file("notes.txt")));
    // A refused drop does not even touch the status line, unlike a cancelled picker.
    EXPECT_TRUE(m_shell.log.empty());
    EXPECT_EQ(m_state.IndexDir, recordings());
    EXPECT_EQ(m_grid.cell(column::Title, 3), "kept");
}

}  // namespace
}  // namespace tolvane
