// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Runs the built tolvane-list through a shell and compares its exit code and printed text, both
// for the plain listing and for the consistency check. Each test builds a small tree of index
// files and recording folders, passes its path in quotes to runList and gets this pair back.
// Standard error is merged into the text, so messages and rows are checked in the same way.
struct ListRun {
    // -1 when the shell could not be started or was ended by a signal; no real exit code is
    // negative.
    int exitCode;
    std::string out;
};

// Runs tolvane-list with the given shell-quoted arguments; standard error goes to standard out.
ListRun runList(const std::string& arguments) {
    const std::string command = std::string(TOLVANE_LIST_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}};
    std::string out;
    std::array<char, 4096> buffer{};
    // fread gives 0 at the end of the output, which ends the loop. Everything must be read before
    // pclose, as a program blocked on a full pipe would never finish.
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), count);
    }
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The path must not hold a single quote itself, since that would end the quoting early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

TEST(TolvaneListTest, PrintsHeadingThenSortedRows) {
    test::TempDir dir;
    // The title holds a real tab. It has to be printed as a backslash and a "t", or it would look
    // like the start of another column.
    test::IndexFileBuilder().title("前\t後").writeTo(dir, "a");
    test::IndexFileBuilder().writeTo(dir, "b");
    const ListRun run = runList(quoted(dir.path()));  // no trailing separator
    EXPECT_EQ(run.exitCode, 0);
    const std::string heading =
        "\tチャンネル\t放送局名\t番組名\t日付\t開始時刻\t録画時間\tサイズ\t録画ユーザ名\t"
        "エクスポートファイル名\t▼インデックスファイル名\tデータファイル名\t\n";
    // An ASSERT, because the rows are cut off by the heading's length and would be meaningless
    // after another heading.
    ASSERT_TRUE(run.out.starts_with(heading)) << run.out;
    const std::string rows = run.out.substr(heading.size());
    const std::string titleThenDate = "前\\t後\t2005/3/7(月)";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2);
    // b comes before a: the rows run downwards by index file name, the column marked with ▼ in the
    // heading.
    EXPECT_LT(rows.find(dir.path() + "/b.svi"), rows.find(dir.path() + "/a.svi"));
    EXPECT_NE(rows.find(titleThenDate), std::string::npos);
}

TEST(TolvaneListTest, EmptyDirectoryPrintsTheEmptyHeadingOnly) {
    test::TempDir dir;
    const ListRun run = runList(quoted(dir.path() + "/"));
    EXPECT_EQ(run.exitCode, 0);
    // The full heading has 12 tabs as well; with no rows to show, only the column names are left
    // out.
    EXPECT_EQ(run.out, std::string(12, '\t') + "\n");
}

TEST(TolvaneListTest, ErrorsGiveNonZeroExitCodes) {
    test::TempDir dir;
    // A folder with an index file's ending cannot be read as one. The listing then ends with 1,
    // while a wrong number of arguments gives 2.
    const std::string folder = dir.makeFolder("x.svi");
    const ListRun failed = runList(quoted(dir.path()));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.out.find(folder), std::string::npos);
    EXPECT_EQ(runList("").exitCode, 2);
    EXPECT_EQ(runList("a b").exitCode, 2);
}

// A missing directory is no empty one; options are answered or refused, never taken for a
// directory.
TEST(TolvaneListTest, MissingDirectoryAndOptionsAreToldApart) {
    test::TempDir dir;
    const std::string missing = dir.file("missing");
    const ListRun run = runList(quoted(missing));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "tolvane-list: '" + missing + "': No such file or directory\n");
    const std::string file = dir.write("plain", "x");
    EXPECT_EQ(runList(quoted(file)).out, "tolvane-list: '" + file + "': Not a directory\n");

    const ListRun help = runList("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("usage: tolvane-list [--check] DIR\n")) << help.out;
    const ListRun version = runList("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("tolvane-list ")) << version.out;
    const ListRun unknown = runList("--all " + quoted(dir.path()));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.starts_with("tolvane-list: unknown option '--all'")) << unknown.out;

    dir.makeFolder("-odd");
    EXPECT_EQ(runList("-- " + quoted(dir.file("-odd"))).exitCode, 0);
}

// A recording whose index file's size is what its two segments hold.
void writeRecording(const test::TempDir& dir, const std::string& name, std::int64_t sizeSlack = 0) {
    test::IndexFileBuilder()
        .size(3000 + sizeSlack)
        .segment(name + ".m2p", std::string(2000, 'a'))
        .segment(name + "_1.m2p", std::string(1000, 'b'))
        .writeTo(dir, name);
}

TEST(TolvaneListCheckTest, ACleanTreePrintsNothing) {
    test::TempDir dir;
    writeRecording(dir, "200501010000001");
    // The stated size is 3000 + 1048576 bytes against 3000 in the segments, a difference of
    // exactly 1 MiB, which still passes.
    writeRecording(dir, "200501010000002", 1048576);  // as far off as the check lets pass
    // The stated size is negative here, -1045576; only its distance from the segments' total
    // counts.
    writeRecording(dir, "200501010000003", -1048576);
    const ListRun run = runList("--check " + quoted(dir.path()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST(TolvaneListCheckTest, EachFaultIsNamedOnceWithItsReason) {
    test::TempDir dir;
    const std::string d = dir.path() + "/";
    // A sound recording among the faulty ones: it must not appear in the output.
    writeRecording(dir, "200501010000001");
    test::IndexFileBuilder().writeTo(dir, "200501010000002");
    // The folder exists but lacks the first segment; the later one does not make up for it.
    test::IndexFileBuilder().segment("200501010000003_1.m2p", "x").writeTo(dir, "200501010000003");
    // No index file belongs to this folder. Its size is summed through the subfolder as well: 5 +
    // 7 = 12 bytes.
    dir.write("200501010000004/a.m2p", std::string(5, 'c'));
    dir.write("200501010000004/sub/b", std::string(7, 'd'));
    writeRecording(dir, "200501010000005");
    // This name is cut to its first 15 characters, so it points to the same folder as the
    // recording above. Its size agrees with the segments, so the shared folder is the only fault.
    test::IndexFileBuilder().size(3000).writeTo(dir, "200501010000005 (backup)");
    // One byte more than passes: 1051577 - 3000 = 1048577.
    writeRecording(dir, "200501010000006", 1048577);
    dir.makeFolder("broken.svi");

    const ListRun run = runList("--check " + quoted(dir.path()));
    EXPECT_EQ(run.exitCode, 1);
    // Comparing the whole text shows that each fault gives one line and no more. The lines are not
    // in path order: broken.svi comes before the folder 200501010000004.
    EXPECT_EQ(
        run.out,
        d + "200501010000002.svi\t録画フォルダ " + d + "200501010000002 がありません\n" + d +
            "200501010000003.svi\tデータファイル " + d +
            "200501010000003/200501010000003.m2p がありません\n" + d +
            "broken.svi\tファイルを開けません '" + d +
            "broken.svi': 通常のファイルではありません\n" + d +
            "200501010000004\tどのインデックスファイルも指していないフォルダです (12 バイト)\n" +
            d + "200501010000005\t2 個のインデックスファイルが指しているフォルダです: " +
            "200501010000005 (backup).svi, 200501010000005.svi\n" + d +
            "200501010000006.svi\tセグメントの合計 3000 バイトがインデックスファイルの" +
            "サイズ 1051577 バイトと 1 MiB より大きく違います\n");
}

}  // namespace
}  // namespace tolvane
