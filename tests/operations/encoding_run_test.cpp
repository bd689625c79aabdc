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

class ScriptedEncodingWindows final : public EncodingWindows {
public:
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
    std::string options() const override { return " -v 1"; }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
};

class RecordingRunner final : public ProcessRunner {
public:
    explicit RecordingRunner(ScriptedEncodingWindows& windows) : m_windows(windows) {}
    std::vector<std::vector<std::string>> jobs;
    std::vector<std::string> statusAtStart;
    std::vector<std::string> titles;
    int result = 0;

    int run(const std::vector<std::string>& argv, const std::string& title) override {
        jobs.push_back(argv);
        titles.push_back(title);
        statusAtStart.push_back(m_windows.statusTexts.back());
        return result;
    }
    void requireProgram(const std::string& program) const override {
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
    RecordingGrid m_grid = test::gridWithRows({{"*", "", "one_N1", "", "/r/N1/N1.m2p"},
                                               {"-", "", "dash", "", "/r/D/D.m2p"},
                                               {"*", "", "two_N2", "", "N2/N2.m2p"},
                                               {"x", "", "cross", "", "/r/X/X.m2p"},
                                               {"*", "", "three_N3", "", "/r/N3/N3.m2p"}});
    ScriptedEncodingWindows m_windows;
    RecordingRunner m_runner{m_windows};
};

TEST_F(EncodingRunTest, OneJobPerExactMarkTopToBottom) {
    m_runner.result = -1;  // a job that did not start does not stop the run
    runEncoding(m_grid, m_windows, m_runner);
    EXPECT_THAT(m_windows.log, ElementsAre("load", "dialog", "save"));
    ASSERT_EQ(m_runner.jobs.size(), 3U);
    EXPECT_EQ(m_runner.jobs[1], encoderArguments({"N2/N2.m2p", "/out/", "two_N2", " -v 1"}));
    EXPECT_THAT(m_runner.statusAtStart, ElementsAre("one_N1", "two_N2", "three_N3"));
    // The failed jobs are named at the end instead of the last one's name.
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 3 件あります");
}

TEST_F(EncodingRunTest, EachJobIsCaptionedWithItsRecordingAndFailuresAreNamedAtTheEnd) {
    m_runner.result = 0;
    EXPECT_EQ(runEncoding(m_grid, m_windows, m_runner).errorText(), "");
    EXPECT_THAT(m_runner.titles, ElementsAre("エンコード中: one_N1", "エンコード中: two_N2",
                                             "エンコード中: three_N3"));
    EXPECT_EQ(m_windows.statusTexts.back(), "three_N3");

    m_runner.result = 2;
    const std::string errors = runEncoding(m_grid, m_windows, m_runner).errorText();
    EXPECT_NE(errors.find("two_N2: エンコーダーが終了コード 2 で終わりました"), std::string::npos);
    m_runner.result = -1;
    const RecordingGrid one = test::gridWithRows({{"*", "", "one_N1", "", "/r/N1/N1.m2p"}});
    EXPECT_EQ(runEncoding(one, m_windows, m_runner).errorText(), "");
    EXPECT_EQ(m_windows.statusTexts.back(),
              "one_N1: エンコーダーが起動しなかったか、途中で止められました");
}

TEST_F(EncodingRunTest, AnOutputDirectoryWithoutItsSeparatorGetsOne) {
    const struct {
        const char* typed;
        const char* used;
    } cases[] = {{"/out", "/out/"}, {"/out/", "/out/"}, {"out", "out/"}, {"/", "/"}};
    for (const auto& c : cases) {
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
    EXPECT_THAT(m_runner.required, ElementsAre("cscript.exe"));
    m_windows.statusTexts.clear();
    RecordingRunner missing(m_windows);
    missing.missing = true;
    EXPECT_THROW(runEncoding(m_grid, m_windows, missing), IoError);
    EXPECT_THAT(missing.required, ElementsAre("cscript.exe"));
    EXPECT_THAT(missing.jobs, IsEmpty());
    EXPECT_THAT(m_windows.statusTexts, IsEmpty());
}

TEST_F(EncodingRunTest, CancelEmptiesTheStatusLineAndRunsNothing) {
    m_windows.answer = false;
    runEncoding(m_grid, m_windows, m_runner);
    EXPECT_THAT(m_windows.log, ElementsAre("load", "dialog"));
    EXPECT_THAT(m_windows.statusTexts, ElementsAre(""));
    EXPECT_THAT(m_runner.jobs, IsEmpty());
}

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
    EXPECT_EQ(runEncoding(m_grid, m_windows, m_runner).errorText(), "");
    ASSERT_EQ(m_runner.jobs.size(), 2U);
    EXPECT_THAT(m_runner.statusAtStart, ElementsAre("two_N2", "three_N3"));
    EXPECT_EQ(m_windows.statusTexts.back(),
              "出力ファイル名 '../one' は選んだディレクトリのファイル名になりません");

    m_grid.setCell(9, 3, "a/b");
    const std::string box = runEncoding(m_grid, m_windows, m_runner).errorText();
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 2 件あります");
    EXPECT_THAT(box, ::testing::HasSubstr("'../one'"));
    EXPECT_THAT(box, ::testing::HasSubstr("'a/b'"));
}

}  // namespace
}  // namespace tolvane
