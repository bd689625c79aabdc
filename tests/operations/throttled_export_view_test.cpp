// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/throttled_export_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/export_progress.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;

// What the windows show: the second label, the caption and the bar.
struct Screen {
    std::string label2;
    std::string caption;
    int bar = 0;
    friend bool operator==(const Screen&, const Screen&) = default;
};

// Writes down what reaches the windows, one entry per call, and what they show whenever they
// could paint.
class LoggedView final : public ExportView {
public:
    void setStatusText(const std::string& text) override { log.push_back("status " + text); }
    void setLabels(const std::string& label1, const std::string& label2) override {
        log.push_back("labels " + label1 + " " + label2);
        screen.label2 = label2;
    }
    void setCaption(const std::string& caption) override {
        log.push_back("caption " + caption);
        screen.caption = caption;
    }
    void setProgress(int, int, int, int position) override {
        log.push_back("range " + std::to_string(position));
        screen.bar = position;
    }
    void setProgressPosition(int position) override {
        log.push_back("bar " + std::to_string(position));
        screen.bar = position;
    }
    void processPendingMessages() override {
        ++processed;
        painted.push_back(screen);
    }
    [[nodiscard]] bool cancelled() const override { return false; }

    std::vector<std::string> log;
    int processed = 0;
    Screen screen;
    std::vector<Screen> painted;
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

    // What one step of a recording of total megabytes at counter bytes shows.
    static Screen stepScreen(std::int64_t counter, std::int32_t total) {
        const ExportProgress progress = exportProgress(counter, total, "T");
        return {progress.label2, progress.caption, progress.percent};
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
        "labels a 0MB / 5 MB", "caption T - エクスポート中 0%完了", "bar 0",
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
    const std::vector<std::string> expected = {
        "status /out/a", "range 0", "labels a 0MB / 5 MB", "caption T - エクスポート中 0%完了",
        "bar 0", "labels a 1MB / 5 MB", "caption T - エクスポート中 20%完了", "bar 20",
        "status /out/b",
        // The bar starts again beside b's caption.
        "range 20", "labels b 0MB / 5 MB", "caption T - エクスポート中 0%完了", "bar 0"};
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

// 3,145,729 bytes with a size column of 10 MB: eight steps, the last at 3.5 MiB and 35 %, 3 ms
// apart, so the throttle holds all but the first; the end of the copy shows the last.
TEST_F(ThrottledExportViewTest, LastStepOfARecordingShowsWhenItsCopyEnds) {
    startRecording("a");
    for (int k = 0; k < 8; ++k) copyStep("a", k * kBlock, 10, k * 3ms);
    EXPECT_EQ(m_view.screen, stepScreen(0, 10));
    m_throttled.copyEnded();
    EXPECT_EQ(m_view.screen, (Screen{"3MB / 10 MB", "T - エクスポート中 35%完了", 35}));
    // Nothing more to show: the end of a copy with nothing pending sends nothing.
    const std::size_t calls = m_view.log.size();
    m_throttled.copyEnded();
    EXPECT_EQ(m_view.log.size(), calls);
}

TEST_F(ThrottledExportViewTest, CopyEndingBeforeAnyStepShowsNothing) {
    startRecording("a");
    m_throttled.copyEnded();
    EXPECT_EQ(m_view.log, (std::vector<std::string>{"status /out/a", "range 0"}));
}

// Steps at uneven times over two recordings: whenever the windows can paint, the labels, the
// caption and the bar all show one and the same step.
TEST_F(ThrottledExportViewTest, WhatCanBePaintedIsAlwaysOneStep) {
    std::vector<Screen> steps;
    std::chrono::milliseconds at{0};
    for (const std::int32_t total : {40, 7}) {
        startRecording("r" + std::to_string(total));
        for (std::int64_t k = 0; k < 2 * total + 3; ++k) {
            at += std::chrono::milliseconds((k * 37) % 29);
            copyStep("r" + std::to_string(total), k * kBlock, total, at);
            steps.push_back(stepScreen(k * kBlock, total));
        }
        m_throttled.copyEnded();
        EXPECT_EQ(m_view.screen, steps.back());
    }
    for (std::size_t i = 1; i < m_view.painted.size(); ++i) {
        EXPECT_THAT(steps, ::testing::Contains(m_view.painted[i])) << "paint " << i;
    }
}

}  // namespace
}  // namespace tolvane
