// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/throttled_export_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/export_progress.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;

// Writes down what reaches the windows, one entry per call.
class LoggedView final : public ExportView {
public:
    void setStatusText(const std::string& text) override { log.push_back("status " + text); }
    void setLabels(const std::string& label1, const std::string& label2) override {
        log.push_back("labels " + label1 + " " + label2);
    }
    void setCaption(const std::string& caption) override { log.push_back("caption " + caption); }
    void setProgress(int, int, int, int position) override {
        log.push_back("range " + std::to_string(position));
    }
    void setProgressPosition(int position) override {
        log.push_back("bar " + std::to_string(position));
    }
    void processPendingMessages() override { ++processed; }
    [[nodiscard]] bool cancelled() const override { return false; }

    std::vector<std::string> log;
    int processed = 0;
};

class ThrottledExportViewTest : public ::testing::Test {
protected:
    // One recording's start, as the export makes it.
    void startRecording(const std::string& name) {
        m_throttled.setStatusText("/out/" + name);
        m_throttled.setProgress(0, 100, 1, 0);
    }

    // One copy step of a recording of total megabytes at counter bytes, at the given time.
    void copyStep(const std::string& name, std::int64_t counter, std::int32_t total,
                  std::chrono::milliseconds at) {
        m_now = std::chrono::steady_clock::time_point(at);
        m_throttled.processPendingMessages();
        const ExportProgress progress = exportProgress(counter, total, "T");
        m_throttled.setLabels(name, progress.label2);
        m_throttled.setCaption(progress.caption);
        m_throttled.setProgressPosition(progress.percent);
    }

    std::chrono::steady_clock::time_point m_now{};
    LoggedView m_view;
    ThrottledExportView m_throttled{m_view, [this] { return m_now; }};
};

constexpr std::int64_t kBlock = 524288;

// Ten blocks of a 5 MB recording, 20 ms apart, then the final step.
TEST_F(ThrottledExportViewTest, EveryBlockProcessesEventsButTextsChangeOncePerInterval) {
    startRecording("a");
    for (int k = 0; k <= 10; ++k) copyStep("a", k * kBlock, 5, k * 20ms);
    EXPECT_EQ(m_view.processed, 11);
    const std::vector<std::string> expected = {
        "status /out/a", "range 0",
        // 0 ms: a new recording shows at once.
        "labels a 0MB / 5 MB", "caption T - エクスポート中 0%完了",
        // 60 ms, 120 ms, 180 ms: an interval has passed.
        "labels a 1MB / 5 MB", "caption T - エクスポート中 30%完了", "bar 30",
        "labels a 3MB / 5 MB", "caption T - エクスポート中 60%完了", "bar 60",
        "labels a 4MB / 5 MB", "caption T - エクスポート中 90%完了", "bar 90",
        // 200 ms: 100 % shows at once, with the labels of its step.
        "labels a 5MB / 5 MB", "caption T - エクスポート中 100%完了", "bar 100"};
    EXPECT_EQ(m_view.log, expected);
}

TEST_F(ThrottledExportViewTest, NewRecordingAndAStallShowAtOnce) {
    startRecording("a");
    copyStep("a", 0, 5, 0ms);
    copyStep("a", kBlock, 5, 1ms);        // too soon: nothing changes
    copyStep("a", 2 * kBlock, 5, 900ms);  // after a stalled read: shown
    startRecording("b");
    copyStep("b", 0, 5, 901ms);  // the next recording, 1 ms later: shown
    const std::vector<std::string> expected = {"status /out/a",
                                               "range 0",
                                               "labels a 0MB / 5 MB",
                                               "caption T - エクスポート中 0%完了",
                                               "labels a 1MB / 5 MB",
                                               "caption T - エクスポート中 20%完了",
                                               "bar 20",
                                               "status /out/b",
                                               "range 0",
                                               "labels b 0MB / 5 MB",
                                               "caption T - エクスポート中 0%完了"};
    EXPECT_EQ(m_view.log, expected);
    EXPECT_EQ(m_view.processed, 4);
}

TEST_F(ThrottledExportViewTest, UnchangedTextsAreNotSentAgain) {
    startRecording("a");
    copyStep("a", 0, 0, 0ms);  // a total of 0 shows 100 % throughout
    copyStep("a", kBlock, 0, 100ms);
    copyStep("a", 2 * kBlock, 0, 200ms);
    const std::vector<std::string> expected = {"status /out/a",
                                               "range 0",
                                               "labels a 0MB / 0 MB",
                                               "caption T - エクスポート中 100%完了",
                                               "bar 100",
                                               "labels a 1MB / 0 MB"};
    EXPECT_EQ(m_view.log, expected);
}

}  // namespace
}  // namespace tolvane
