// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operations/encoder_command.h"
#include "operations/process_runner.h"
#include "platform/errors.h"
#include "tests/support/grid_rows.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the user and the status line. Calls around the dialog go into log and status texts into a
// list of their own, so a test can check the order of the first without the second getting in
// between.
class ScriptedEncodingWindows final : public EncodingWindows {
public:
    // What the dialog returns: true goes ahead, false cancels.
    bool answer = true;
    std::string exDir = "/out/";
    std::vector<std::string> log;
    std::vector<std::string> statusTexts;

    void LoadDialogSettings() override { log.push_back("load"); }
    void SaveDialogSettings() override { log.push_back("save"); }
    bool showEncoderDialog() override {
        log.push_back("dialog");
        return answer;
    }
    std::string outputDirectory() const override { return exDir; }
    // The leading blank is part of the value, and the expected argument lists carry it unchanged.
    std::string options() const override { return " -v 1"; }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
};

// A process that ended by itself with the given code. Only code 0 counts as encoded.
JobResult exited(int code) {
    return {.started = true, .exitedNormally = true, .exitCode = code};
}

const JobResult kEncoded = exited(0);
// Every field at its default, which means that the encoder did not start.
const JobResult kNotStarted{};
// Stopped by the user, the encoder ending on the signal it was sent.
const JobResult kStopped{.started = true, .stopAsked = true};
// Differs from kStopped in stopRest: the jobs after this one must not start either.
const JobResult kStoppedWithTheRest{.started = true, .stopAsked = true, .stopRest = true};

// Starts no process. It notes what each job was given and what the status line showed at that
// moment, then returns a prepared result.
class RecordingRunner final : public ProcessRunner {
public:
    // Keeps a reference, so the windows must outlive the runner. The fixture declares them in that
    // order.
    explicit RecordingRunner(ScriptedEncodingWindows& windows) : m_windows(windows) {}
    std::vector<std::vector<std::string>> jobs;
    std::vector<std::string> statusAtStart;
    std::vector<std::string> titles;
    // The result of every job, unless results holds one for its place in the run.
    JobResult result = kEncoded;
    std::vector<JobResult> results;

    JobResult run(const std::vector<std::string>& argv, const std::string& title) override {
        // The job is added before the result is chosen, because its place in the run is read from
        // the size of this list.
        jobs.push_back(argv);
        titles.push_back(title);
        // back() needs at least one status text, so this relies on the run naming the programme
        // before it starts the job.
        statusAtStart.push_back(m_windows.statusTexts.back());
        // The size already counts the current job, so the first one takes results[0]. With three
        // results prepared, a fourth job would get the common result.
        return jobs.size() <= results.size() ? results[jobs.size() - 1] : result;
    }
    void requireProgram(const std::string& program) const override {
        // Noted before the exception, so a test can see the lookup even when it fails. The method
        // is const, hence the mutable list.
        required.push_back(program);
        if (missing) throw IoError(program, "エンコーダーの起動", "見つかりません");
    }

    bool missing = false;
    mutable std::vector<std::string> required;

private:
    ScriptedEncodingWindows& m_windows;
};

class EncodingRunTest : public ::testing::Test {
protected:
    // Three rows marked "*" between one "-" and one "x", so that running a row with another mark
    // would show up at once. The third value is the export name, which tests change through column
    // 9, and the last is the segment path.
    RecordingGrid m_grid = test::gridWithRows({{"*", "", "one_N1", "", "/r/N1/N1.m2p"},
                                               {"-", "", "dash", "", "/r/D/D.m2p"},
                                               {"*", "", "two_N2", "", "N2/N2.m2p"},
                                               {"x", "", "cross", "", "/r/X/X.m2p"},
                                               {"*", "", "three_N3", "", "/r/N3/N3.m2p"}});
    ScriptedEncodingWindows m_windows;
    RecordingRunner m_runner{m_windows};
};

// The mark column from top to bottom, without row 0, which is no recording.
std::vector<std::string> marks(const RecordingGrid& grid) {
    std::vector<std::string> column;
    for (int row = 1; row < grid.rowCount(); ++row) column.push_back(grid.cell(0, row));
    return column;
}

TEST_F(EncodingRunTest, OneJobPerExactMarkTopToBottom) {
    m_runner.result = kNotStarted;  // a job that did not start does not stop the run
    runEncoding(m_grid, m_windows, m_runner);
    EXPECT_THAT(m_windows.log, ElementsAre("load", "dialog", "save"));
    ASSERT_EQ(m_runner.jobs.size(), 3U);
    // The middle job has a relative segment path, which must reach the encoder as it stands.
    EXPECT_EQ(m_runner.jobs[1], encoderArguments({"N2/N2.m2p", "/out/", "two_N2", " -v 1"}));
    // The name is on the status line before its job starts, and the rows marked "-" and "x" never
    // appear.
    EXPECT_THAT(m_runner.statusAtStart, ElementsAre("one_N1", "two_N2", "three_N3"));
    // The failed jobs are named at the end instead of the last one's name.
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 3 件あります");
}

TEST_F(EncodingRunTest, EachJobIsCaptionedWithItsPlaceInTheRunAndFailuresAreNamedAtTheEnd) {
    const EncodingSummary encoded = runEncoding(m_grid, m_windows, m_runner);
    // When everything was encoded there is nothing to tell, so the box text is empty.
    EXPECT_EQ(encoded.boxText(), "");
    EXPECT_EQ(encoded.count(JobEnd::Encoded), 3);
    EXPECT_THAT(m_runner.titles,
                ElementsAre("エンコード中 (1/3): one_N1", "エンコード中 (2/3): two_N2",
                            "エンコード中 (3/3): three_N3"));
    // Without a failure the last programme's name simply stays on the status line.
    EXPECT_EQ(m_windows.statusTexts.back(), "three_N3");
    // Encoded rows keep their "*", so the same grid can be run again below and in other tests.
    EXPECT_THAT(marks(m_grid), ElementsAre("*", "-", "*", "x", "*"));

    // The second run finds all three rows still marked, and now every job fails with code 2.
    m_runner.result = exited(2);
    const std::string box = runEncoding(m_grid, m_windows, m_runner).boxText();
    EXPECT_THAT(box, ::testing::HasSubstr("two_N2: エンコーダーが終了コード 2 で終わりました"));
    const struct {
        JobResult result;
        const char* status;
    } cases[] = {
        {kNotStarted, "one_N1: エンコーダーが起動しませんでした"},
        {{.started = true}, "one_N1: エンコーダーが異常終了しました"},
        {kStopped, "one_N1: 中止しました"},
        // The stop came when the job had already finished its output.
        {{.started = true, .exitedNormally = true, .exitCode = 0, .stopAsked = true}, "one_N1"},
        // The encoder's own code for a stop, or a failure of its own after the request.
        {{.started = true, .exitedNormally = true, .exitCode = 143, .stopAsked = true},
         "one_N1: 中止しました"},
    };
    // Each case gets a new grid with one row, since a failure turns the mark into "x" and the row
    // would not run again. With a single failure the status line gives its full text instead of a
    // count.
    for (const auto& c : cases) {
        m_runner.result = c.result;
        RecordingGrid one = test::gridWithRows({{"*", "", "one_N1", "", "/r/N1/N1.m2p"}});
        static_cast<void>(runEncoding(one, m_windows, m_runner));
        EXPECT_EQ(m_windows.statusTexts.back(), c.status);
    }
}

// A run of three where the second fails and the rest is stopped during the third: the rows
// still marked are exactly the ones encoded, and the box names every other one.
TEST_F(EncodingRunTest, RowsNotEncodedAreMarkedAndTheSummaryNamesThem) {
    RecordingGrid grid = test::gridWithRows({{"*", "", "one_N1", "", "/r/N1/N1.m2p"},
                                             {"*", "", "two_N2", "", "/r/N2/N2.m2p"},
                                             {"*", "", "three_N3", "", "/r/N3/N3.m2p"},
                                             {"*", "", "four_N4", "", "/r/N4/N4.m2p"}});
    // Only three results for four rows. Were the fourth job to start, it would get the default
    // result and be counted as encoded.
    m_runner.results = {kEncoded, exited(1), kStoppedWithTheRest};
    const EncodingSummary summary = runEncoding(grid, m_windows, m_runner);
    EXPECT_EQ(m_runner.jobs.size(), 3U);  // the fourth does not start
    EXPECT_THAT(marks(grid), ElementsAre("*", "x", "x", "x"));
    // The four counts add up to the four marked rows, so no row is lost or counted twice.
    EXPECT_EQ(summary.count(JobEnd::Encoded), 1);
    EXPECT_EQ(summary.count(JobEnd::Failed), 1);
    EXPECT_EQ(summary.count(JobEnd::Stopped), 1);
    EXPECT_EQ(summary.count(JobEnd::NotStarted), 1);
    // The heading and the counts come first, then one group for each kind of end, each with its
    // own rows.
    EXPECT_EQ(summary.boxText(),
              "エンコードを終えました\nエンコード 1 件、失敗 1 件、中止 1 件、未実行 1 件\n"
              "\nエンコードした番組:\none_N1"
              "\n失敗した番組:\ntwo_N2: エンコーダーが終了コード 1 で終わりました"
              "\n中止した番組:\nthree_N3: 中止しました"
              "\n始めなかった番組:\nfour_N4: 始めませんでした");
    EXPECT_EQ(summary.oneLine(), "エンコード 1 件、失敗 1 件、中止 1 件、未実行 1 件");
    // The status line ends as it always has: the failed and stopped jobs, counted.
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 2 件あります");
}

// Asking to stop the rest makes a difference only when a marked row is still to come.
TEST_F(EncodingRunTest, StoppingTheRestOnTheLastJobOrAJobAloneEndsTheRunAsUsual) {
    m_runner.results = {kEncoded, kEncoded, kStoppedWithTheRest};
    const EncodingSummary summary = runEncoding(m_grid, m_windows, m_runner);
    EXPECT_EQ(summary.count(JobEnd::NotStarted), 0);
    // One job did not finish, so its own text is shown and not the count.
    EXPECT_EQ(m_windows.statusTexts.back(), "three_N3: 中止しました");
    // A stop of this job only lets the next one run.
    RecordingGrid grid = test::gridWithRows(
        {{"*", "", "one_N1", "", "/r/N1/N1.m2p"}, {"*", "", "two_N2", "", "/r/N2/N2.m2p"}});
    // The runner picks results by the number of jobs noted so far. Without this, the next job
    // would be the fourth and miss results[0].
    m_runner.jobs.clear();
    m_runner.results = {kStopped};
    // The first job takes kStopped, and the second finds no result of its own and falls back to
    // kEncoded, which makes exactly one encoded.
    EXPECT_EQ(runEncoding(grid, m_windows, m_runner).count(JobEnd::Encoded), 1);
    EXPECT_EQ(m_runner.jobs.size(), 2U);
    EXPECT_THAT(marks(grid), ElementsAre("x", "*"));
}

// A separator is added only where the end lacks one, so "/" stays "/" and does not become "//".
TEST_F(EncodingRunTest, AnOutputDirectoryWithoutItsSeparatorGetsOne) {
    const struct {
        const char* typed;
        const char* used;
    } cases[] = {{"/out", "/out/"}, {"/out/", "/out/"}, {"out", "out/"}, {"/", "/"}};
    for (const auto& c : cases) {
        // Jobs from the previous case would otherwise spoil both the count and jobs[0].
        m_runner.jobs.clear();
        m_windows.exDir = c.typed;
        runEncoding(m_grid, m_windows, m_runner);
        ASSERT_EQ(m_runner.jobs.size(), 3U) << c.typed;
        EXPECT_EQ(m_runner.jobs[0], encoderArguments({"/r/N1/N1.m2p", c.used, "one_N1", " -v 1"}))
            << c.typed;
    }
}

TEST_F(EncodingRunTest, TheEncoderIsLookedForOnceAndWhenMissingNothingRuns) {
    runEncoding(m_grid, m_windows, m_runner);
    // One lookup for three jobs, so it belongs to the run and not to the single job.
    EXPECT_THAT(m_runner.required, ElementsAre("cscript.exe"));
    // Emptied so that the check at the end shows that the failing run wrote no status text at all.
    m_windows.statusTexts.clear();
    RecordingRunner missing(m_windows);
    missing.missing = true;
    // The exception leaves runEncoding before any programme is named or started.
    EXPECT_THROW(runEncoding(m_grid, m_windows, missing), IoError);
    EXPECT_THAT(missing.required, ElementsAre("cscript.exe"));
    EXPECT_THAT(missing.jobs, IsEmpty());
    EXPECT_THAT(m_windows.statusTexts, IsEmpty());
}

// After a cancel the settings are not saved, and the only status text is the empty one.
TEST_F(EncodingRunTest, CancelEmptiesTheStatusLineAndRunsNothing) {
    m_windows.answer = false;
    runEncoding(m_grid, m_windows, m_runner);
    EXPECT_THAT(m_windows.log, ElementsAre("load", "dialog"));
    EXPECT_THAT(m_windows.statusTexts, ElementsAre(""));
    EXPECT_THAT(m_runner.jobs, IsEmpty());
}

// An empty directory must not be completed to "/". The settings are still saved, because the
// dialog itself was accepted.
TEST_F(EncodingRunTest, EmptyOutputDirectoryRunsNothingAfterSaving) {
    m_windows.exDir.clear();
    runEncoding(m_grid, m_windows, m_runner);
    EXPECT_THAT(m_windows.log, ElementsAre("load", "dialog", "save"));
    EXPECT_THAT(m_windows.statusTexts, IsEmpty());
    EXPECT_THAT(m_runner.jobs, IsEmpty());
}

// An edited export name that would put the output elsewhere is refused for its row; the run goes
// on, and the status line names the rows passed over at the end.
TEST_F(EncodingRunTest, ExportNameThatIsNoPlainFileNameIsPassedOverAndNamed) {
    m_grid.setCell(9, 1, "../one");
    static_cast<void>(runEncoding(m_grid, m_windows, m_runner));
    // Three rows were marked and one is refused before its job, so the runner sees only the other
    // two.
    ASSERT_EQ(m_runner.jobs.size(), 2U);
    EXPECT_THAT(m_runner.statusAtStart, ElementsAre("two_N2", "three_N3"));
    EXPECT_EQ(m_windows.statusTexts.back(),
              "出力ファイル名 '../one' は選んだディレクトリのファイル名になりません");

    // The refused row is marked like a failed one, so it needs its "*" back before it can take
    // part in the second run.
    EXPECT_EQ(m_grid.cell(0, 1), "x");
    m_grid.setCell(0, 1, "*");
    // Row 3 is the second marked row. With row 1 still holding "../one", two rows are now refused,
    // so the status line counts them and only the box names each.
    m_grid.setCell(9, 3, "a/b");
    const std::string box = runEncoding(m_grid, m_windows, m_runner).boxText();
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 2 件あります");
    EXPECT_THAT(box, ::testing::HasSubstr("'../one'"));
    EXPECT_THAT(box, ::testing::HasSubstr("'a/b'"));
}

}  // namespace
}  // namespace tolvane
