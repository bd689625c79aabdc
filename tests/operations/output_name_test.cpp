// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/output_name.h"

#include <gtest/gtest.h>

#include <string>

#include "operations/run_report.h"

namespace tolvane {
namespace {

TEST(OutputNameTest, OnlyAPlainFileNameThatFitsIsTaken) {
    const std::string accepted[] = {
        "title_N", "...", ".hidden", "a..b", std::string(251, 'x'), "番組_200501010000001"};
    for (const std::string& name : accepted) EXPECT_EQ(outputNameProblem(name), "") << name;

    const std::string notAFileName = "は選んだディレクトリのファイル名になりません";
    const std::pair<std::string, std::string> refused[] = {
        {"", "出力ファイル名 '' " + notAFileName},
        {".", "出力ファイル名 '.' " + notAFileName},
        {"..", "出力ファイル名 '..' " + notAFileName},
        {"../x", "出力ファイル名 '../x' " + notAFileName},
        {"a/b", "出力ファイル名 'a/b' " + notAFileName},
        {"/etc/x", "出力ファイル名 '/etc/x' " + notAFileName},
        {std::string("a\0b", 3), "出力ファイル名 '" + std::string("a\0b", 3) + "' " + notAFileName},
        {std::string(252, 'x'),
         "出力ファイル名 '" + std::string(252, 'x') + "' はファイル名として長すぎます"},
    };
    for (const auto& [name, problem] : refused) EXPECT_EQ(outputNameProblem(name), problem);
}

TEST(RunReportTest, OneMessageGoesToTheStatusLineMoreToTheErrorBox) {
    RunReport report;
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(report.statusText(), "");
    EXPECT_EQ(report.errorText(), "");
    report.add("a: セグメントファイルがありません");
    EXPECT_EQ(report.statusText(), "a: セグメントファイルがありません");
    EXPECT_EQ(report.errorText(), "");
    report.add("b: セグメントファイルがありません");
    EXPECT_EQ(report.statusText(), "処理を終えられなかった番組が 2 件あります");
    EXPECT_EQ(report.errorText(),
              "次の番組は処理を終えられませんでした:\na: セグメントファイルがありません\n"
              "b: セグメントファイルがありません");
}

}  // namespace
}  // namespace tolvane
