// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/output_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// Checks outputNameProblem from both sides: an accepted name gives an empty message, and a refused
// one gives a message that quotes it. Refused are the empty name, the two dot names, names with a
// slash or a null byte, and overlong ones. The export adds .m2p, so 251 bytes make a file name of
// 255, and 252 are too many.
TEST(OutputNameTest, OnlyAPlainFileNameThatFitsIsTaken) {
    const std::string accepted[] = {
        "title_N", "...", ".hidden", "a..b", std::string(251, 'x'), "番組_200501010000001"};
    for (const std::string& name : accepted)
        EXPECT_EQ(outputNameProblem(name).message(), "") << name;

    const std::string notAFileName = "は選んだディレクトリのファイル名になりません";
    // The explicit length 3 keeps the null byte, at which a plain literal would end.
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
    for (const auto& [name, problem] : refused)
        EXPECT_EQ(outputNameProblem(name).message(), problem);
}

}  // namespace
}  // namespace tolvane
