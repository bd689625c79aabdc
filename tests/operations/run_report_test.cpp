// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/run_report.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Takes one report through none, one and two problems: a default-made problem is not counted, a
// single one fills only the status text, and with two the status text gives the count while the
// error text lists the messages.
TEST(RunReportTest, OneMessageGoesToTheStatusLineMoreToTheErrorBox) {
    RunReport report;
    report.add(RecordingProblem());
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(report.statusText(), "");
    EXPECT_EQ(report.errorText(), "");
    report.add(RecordingProblem("a: セグメントファイルがありません"));
    EXPECT_EQ(report.statusText(), "a: セグメントファイルがありません");
    EXPECT_EQ(report.errorText(), "");
    report.add(RecordingProblem("b: セグメントファイルがありません"));
    EXPECT_EQ(report.statusText(), "処理を終えられなかった番組が 2 件あります");
    EXPECT_EQ(report.errorText(),
              "次の番組は処理を終えられませんでした:\na: セグメントファイルがありません\n"
              "b: セグメントファイルがありません");
}

}  // namespace
}  // namespace tolvane
