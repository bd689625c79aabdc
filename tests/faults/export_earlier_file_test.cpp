// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// An export into a directory that may already hold a file of the export's name, through the real
// file layer: whatever ends the export (its end, a read or write error, a cancel, a file system
// without room, a kill), the earlier file is either replaced by the whole export or stays byte
// for byte, and no temporary is left beside it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/errors.h"
#include "tests/faults/file_size_limit.h"
#include "tests/support/export_test_services.h"
#include "tests/support/grid_rows.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = kExportBlockSize;

std::string patterned(std::size_t size, char seed) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i % 89);
    return text;
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Free space as the refusal tells it: megabytes with a tenth, rounded down.
std::string freeMegabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = bytes * 10 / 1048576;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

enum class Ending { Finished, ReadError, WriteError, Cancel, NoRoom, FullMidCopy };

struct EarlierFileCase {
    const char* name;
    bool earlierFile;
    Ending ending;
    // What the run said (its first message, or its error), how often the view heard of a
    // copy's end, and what the picked directory holds after it, each file as
    // "name=<what it equals>"; the fixture's path left out.
    std::string said;
    std::string left;
};

void PrintTo(const EarlierFileCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kEarlier = patterned(5000, 'e');

// A recording of four blocks in two segments, and the picked directory out/.
class ExportEarlierFileTest : public test::ExportTestServices,
                              public ::testing::TestWithParam<EarlierFileCase> {
protected:
    void writeRecording() {
        m_dir.write("rec/N/N.m2p", patterned(3 * kBlock, 'a'));
        m_dir.write("rec/N/N_1.m2p", patterned(kBlock, 'b'));
        for (const std::string& path : segmentList(m_dir.file("rec/N"), m_search, *m_collator)) {
            m_joined += contentOf(path);
        }
    }

    // Runs the export of the case in a child (with a tmpfs of 1 MiB on out/ where the case needs
    // a full file system) and describes what came of it.
    [[nodiscard]] test::ChildOutcome run(const EarlierFileCase& c) {
        const bool small = c.ending == Ending::NoRoom || c.ending == Ending::FullMidCopy;
        return test::runInChild(small, [&] {
            writeRecording();
            m_dir.makeFolder("out");
            if (small) test::mountTmpfs(m_dir.file("out"));
            if (c.earlierFile) m_dir.write("out/t_N.m2p", kEarlier);
            const std::string said = exportText(c.ending);
            return relative(said + " | " + listing());
        });
    }

private:
    [[nodiscard]] std::string exportText(Ending ending) {
        std::optional<test::FileSizeLimit> limit;
        switch (ending) {
            case Ending::ReadError:
                m_files.failReadingAfter(m_dir.file("rec/N/N.m2p"), kBlock + 1000);
                break;
            case Ending::WriteError:
                limit.emplace(2 * kBlock + 100);
                break;
            case Ending::Cancel:
                m_windows.cancelAtPass = 2;
                break;
            case Ending::FullMidCopy:
                // A file system that claims room it has not got.
                m_files.reportFreeSpace(std::uint64_t{1} << 40);
                break;
            case Ending::Finished:
            case Ending::NoRoom:
                break;
        }
        const std::string free = freeSpace();
        try {
            const RunReport report = exportMarkedRecordings(
                test::gridWithRows({{"*", "2 MB", "t_N", "", m_dir.file("rec/N/N.m2p")}}),
                m_dir.file("out/"), "Tolvane", m_services, m_windows);
            std::string text = report.empty() ? "done" : report.messages().front();
            // The free space is the file system's own figure, whatever it is.
            const std::string figure = "空き " + free + "）";
            if (const auto at = text.find(figure); at != std::string::npos) {
                text.replace(at, figure.size(), "空き FREE）");
            }
            return text + ends();
        } catch (const IoError& error) {
            return std::string("error ") + error.what() + ends();
        }
    }

    // How often the view heard of a copy's end.
    [[nodiscard]] std::string ends() const {
        return ", " + std::to_string(m_windows.copiesEnded) + " ended";
    }

    [[nodiscard]] std::string freeSpace() const {
        struct statvfs status {};
        if (statvfs(m_dir.file("out").c_str(), &status) != 0) return "?";
        return freeMegabytes(std::uint64_t{status.f_bavail} * status.f_frsize);
    }

    [[nodiscard]] std::string listing() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(m_dir.file("out"))) {
            files.push_back(entry.path().filename().string() + "=" + tell(contentOf(entry.path())));
        }
        std::sort(files.begin(), files.end());
        std::string text;
        for (const std::string& file : files) text += file + " ";
        return text;
    }

    [[nodiscard]] std::string tell(const std::string& content) const {
        if (content == kEarlier) return "earlier";
        if (content == m_joined) return "joined";
        if (m_joined.starts_with(content)) return "first " + std::to_string(content.size());
        return "other " + std::to_string(content.size());
    }

    [[nodiscard]] std::string relative(std::string text) const {
        const std::string root = m_dir.path() + "/";
        for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root)) {
            text.erase(at, root.size());
        }
        return text;
    }

    test::TempDir m_dir;
    std::string m_joined;
};

TEST_P(ExportEarlierFileTest, EarlierFileIsReplacedWholeOrStaysAndNoTemporaryIsLeft) {
    const EarlierFileCase& c = GetParam();
    const test::ChildOutcome outcome = run(c);
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text, c.said + " | " + c.left);
}

const std::string kDone = "done, 1 ended";
const std::string kReadError = "error 読み込み 'rec/N/N.m2p': Input/output error, 1 ended";
const std::string kWriteError =
    "error ファイルに書き込めません 'out/t_N.m2p': File too large, 1 ended";
const std::string kFull =
    "error ファイルに書き込めません 'out/t_N.m2p': No space left on device, 1 ended";
const std::string kIncomplete = "'out/t_N.m2p': キャンセルしたため不完全なファイルです, 1 ended";
const std::string kKeptEarlier =
    "'out/t_N.m2p': キャンセルしたため、前からあるファイルをそのまま残しました, "
    "1 ended";
// Refused before anything is written: the copy never begins.
const std::string kNoRoom =
    "'t_N': エクスポート先の空き容量が足りません（必要 2.0 MB、空き FREE）: 'out/', 0 ended";
const std::string kNothing;
const std::string kWhole = "t_N.m2p=joined ";
const std::string kUntouched = "t_N.m2p=earlier ";

INSTANTIATE_TEST_SUITE_P(
    Endings, ExportEarlierFileTest,
    ::testing::Values(
        EarlierFileCase{"Finished", false, Ending::Finished, kDone, kWhole},
        EarlierFileCase{"FinishedOverEarlier", true, Ending::Finished, kDone, kWhole},
        EarlierFileCase{"ReadError", false, Ending::ReadError, kReadError, kNothing},
        EarlierFileCase{"ReadErrorOverEarlier", true, Ending::ReadError, kReadError, kUntouched},
        EarlierFileCase{"WriteError", false, Ending::WriteError, kWriteError, kNothing},
        EarlierFileCase{"WriteErrorOverEarlier", true, Ending::WriteError, kWriteError, kUntouched},
        // A cancel handled in the second step, which still copies its block.
        EarlierFileCase{"Cancel", false, Ending::Cancel, kIncomplete, "t_N.m2p=first 1048576 "},
        EarlierFileCase{"CancelOverEarlier", true, Ending::Cancel, kKeptEarlier, kUntouched},
        EarlierFileCase{"NoRoom", false, Ending::NoRoom, kNoRoom, kNothing},
        EarlierFileCase{"NoRoomOverEarlier", true, Ending::NoRoom, kNoRoom, kUntouched},
        EarlierFileCase{"FullMidCopy", false, Ending::FullMidCopy, kFull, kNothing},
        EarlierFileCase{"FullMidCopyOverEarlier", true, Ending::FullMidCopy, kFull, kUntouched}),
    [](const ::testing::TestParamInfo<EarlierFileCase>& c) { return c.param.name; });

// A recording of sixteen blocks, an earlier file of its export's name, and a directory elsewhere
// that holds a file of that name too.
class ExportUnderWayTest : public test::ExportTestServices, public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.write("rec/N/N.m2p", patterned(16 * kBlock, 'a'));
        m_dir.write("out/t_N.m2p", kEarlier);
        m_dir.write("elsewhere/t_N.m2p", kEarlier);
    }

    RunReport exportIt() {
        return exportMarkedRecordings(
            test::gridWithRows({{"*", "8 MB", "t_N", "", m_dir.file("rec/N/N.m2p")}}),
            m_dir.file("out/"), "Tolvane", m_services, m_windows);
    }

    [[nodiscard]] std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.file(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir m_dir;
};

// The picked directory is swapped for a link to another directory while the copy runs: the
// export goes on in the directory it began in and nothing of the other is touched, whether the
// export ends, fails or is cancelled.
TEST_F(ExportUnderWayTest, PickedDirectorySwappedForALinkMidRunStaysTheOneWrittenTo) {
    enum class End { Finished, ReadError, Cancel };
    for (const End end : {End::Finished, End::ReadError, End::Cancel}) {
        SetUp();
        m_windows = {};
        m_windows.atPass = [this](int pass) {
            if (pass != 2) return;
            fs::rename(m_dir.file("out"), m_dir.file("out-before"));
            fs::create_directory_symlink(m_dir.file("elsewhere"), m_dir.file("out"));
        };
        m_files.failReadingAfter(end == End::ReadError ? m_dir.file("rec/N/N.m2p") : "",
                                 3 * kBlock);
        m_windows.cancelAtPass = end == End::Cancel ? 4 : 0;
        if (end == End::ReadError) {
            EXPECT_THROW((void)exportIt(), IoError);
        } else {
            (void)exportIt();
        }
        const std::string expected =
            end == End::Finished ? contentOf(m_dir.file("rec/N/N.m2p")) : kEarlier;
        EXPECT_EQ(contentOf(m_dir.file("out-before/t_N.m2p")), expected);
        EXPECT_EQ(entries("out-before"), std::vector<std::string>{"t_N.m2p"});
        EXPECT_EQ(contentOf(m_dir.file("elsewhere/t_N.m2p")), kEarlier);
        EXPECT_EQ(entries("elsewhere"), std::vector<std::string>{"t_N.m2p"});
        fs::remove(m_dir.file("out"));
        fs::remove_all(m_dir.file("out-before"));
    }
}

// A child exporting is killed in the middle of the copy: the earlier file is as it was, and no
// temporary is left, while the copy runs or after.
TEST_F(ExportUnderWayTest, KilledExportLeavesTheEarlierFileAndNoTemporary) {
    for (const bool earlier : {true, false}) {
        if (!earlier) fs::remove(m_dir.file("out/t_N.m2p"));
        const std::vector<std::string> before = entries("out");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(30);
            m_windows.atPass = [&](int pass) {
                if (pass < 4) return;
                static_cast<void>(::write(ready[1], "x", 1));
                for (;;) ::pause();
            };
            try {
                (void)exportIt();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool copying = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        EXPECT_TRUE(copying) << "the child never reached the fourth step";
        EXPECT_EQ(entries("out"), before) << "while the copy runs";
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(entries("out"), before) << "after the kill";
        if (earlier) {
            EXPECT_EQ(contentOf(m_dir.file("out/t_N.m2p")), kEarlier);
        }
    }
}

}  // namespace
}  // namespace tolvane
