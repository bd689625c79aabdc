// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// An export into a directory that may already hold a file of the export's name, through the real
// file layer: whatever ends the export (its end, a read or write error, a cancel, a file system
// without room, a kill), the earlier file is either replaced by the whole export or stays byte
// for byte, and no temporary is left beside it.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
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
#include "platform/program_search.h"
#include "tests/faults/file_size_limit.h"
#include "tests/support/export_test_services.h"
#include "tests/support/grid_rows.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"
#include "tools/support/child_process.h"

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

// Where the picked directory lies: on the disk, on a tmpfs of 1 MiB, or on a file system without
// unnamed files (a FUSE mirror of a folder), where exports take a hidden name until placed.
enum class Disk { Plain, Small, WithoutUnnamedFiles };

// Mirrors the folder from at path through bindfs while it lives; throws NotPermitted where that
// cannot be done. To be made in a child with mounts of its own.
class UnnamedFilesMissing {
public:
    UnnamedFilesMissing(const std::string& from, std::string path) : m_path(std::move(path)) {
        const std::string bindfs =
            findOnSearchPath("bindfs", environmentSearchPath(), isExecutableFile);
        if (bindfs.empty()) throw test::NotPermitted{"bindfs is not installed (package bindfs)"};
        if (runProgram({bindfs, from, m_path}) != 0) {
            throw test::NotPermitted{"bindfs cannot mount " + m_path + " (no FUSE?)"};
        }
    }
    ~UnnamedFilesMissing() { ::umount2(m_path.c_str(), MNT_DETACH); }
    UnnamedFilesMissing(const UnnamedFilesMissing&) = delete;
    UnnamedFilesMissing& operator=(const UnnamedFilesMissing&) = delete;

private:
    std::string m_path;
};

// The names in folder, sorted, a hidden temporary's random part left out.
std::string entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(".tolvane-export-")) name = ".tolvane-export-*";
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

struct EarlierFileCase {
    const char* name;
    Disk disk;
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

    // Runs the export of the case in a child, with mounts of its own where the case's disk needs
    // one on out/, and describes what came of it.
    [[nodiscard]] test::ChildOutcome run(const EarlierFileCase& c) {
        return test::runInChild(c.disk != Disk::Plain, [&] {
            writeRecording();
            m_dir.makeFolder("out");
            m_dir.makeFolder("mirrored");
            if (c.disk == Disk::Small) test::mountTmpfs(m_dir.file("out"));
            std::optional<UnnamedFilesMissing> mirror;
            if (c.disk == Disk::WithoutUnnamedFiles) {
                mirror.emplace(m_dir.file("mirrored"), m_dir.file("out"));
            }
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
const std::string kTwoBlocks = "t_N.m2p=first 1048576 ";

INSTANTIATE_TEST_SUITE_P(
    Endings, ExportEarlierFileTest,
    ::testing::Values(
        EarlierFileCase{"Finished", Disk::Plain, false, Ending::Finished, kDone, kWhole},
        EarlierFileCase{"FinishedOverEarlier", Disk::Plain, true, Ending::Finished, kDone, kWhole},
        EarlierFileCase{"ReadError", Disk::Plain, false, Ending::ReadError, kReadError, kNothing},
        EarlierFileCase{"ReadErrorOverEarlier", Disk::Plain, true, Ending::ReadError, kReadError,
                        kUntouched},
        EarlierFileCase{"WriteError", Disk::Plain, false, Ending::WriteError, kWriteError,
                        kNothing},
        EarlierFileCase{"WriteErrorOverEarlier", Disk::Plain, true, Ending::WriteError, kWriteError,
                        kUntouched},
        // A cancel handled in the second step, which still copies its block.
        EarlierFileCase{"Cancel", Disk::Plain, false, Ending::Cancel, kIncomplete, kTwoBlocks},
        EarlierFileCase{"CancelOverEarlier", Disk::Plain, true, Ending::Cancel, kKeptEarlier,
                        kUntouched},
        EarlierFileCase{"NoRoom", Disk::Small, false, Ending::NoRoom, kNoRoom, kNothing},
        EarlierFileCase{"NoRoomOverEarlier", Disk::Small, true, Ending::NoRoom, kNoRoom,
                        kUntouched},
        EarlierFileCase{"FullMidCopy", Disk::Small, false, Ending::FullMidCopy, kFull, kNothing},
        EarlierFileCase{"FullMidCopyOverEarlier", Disk::Small, true, Ending::FullMidCopy, kFull,
                        kUntouched},
        EarlierFileCase{"HiddenFinished", Disk::WithoutUnnamedFiles, false, Ending::Finished, kDone,
                        kWhole},
        EarlierFileCase{"HiddenFinishedOverEarlier", Disk::WithoutUnnamedFiles, true,
                        Ending::Finished, kDone, kWhole},
        EarlierFileCase{"HiddenReadErrorOverEarlier", Disk::WithoutUnnamedFiles, true,
                        Ending::ReadError, kReadError, kUntouched},
        EarlierFileCase{"HiddenCancel", Disk::WithoutUnnamedFiles, false, Ending::Cancel,
                        kIncomplete, kTwoBlocks},
        EarlierFileCase{"HiddenCancelOverEarlier", Disk::WithoutUnnamedFiles, true, Ending::Cancel,
                        kKeptEarlier, kUntouched}),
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

    // Starts the export in a child and kills it in the copy's fourth step; what out/ holds then
    // and after the kill, or why there was nothing to kill.
    [[nodiscard]] std::string killMidCopy() {
        int ready[2];
        if (::pipe(ready) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child < 0) return "no fork";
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
        const std::string running = entriesOf(m_dir.file("out"));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!copying || !WIFSIGNALED(status)) return "the child ended before its fourth step";
        return "running: " + running + "; killed: " + entriesOf(m_dir.file("out"));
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
    EXPECT_EQ(killMidCopy(), "running: t_N.m2p; killed: t_N.m2p");
    EXPECT_EQ(contentOf(m_dir.file("out/t_N.m2p")), kEarlier);
    fs::remove(m_dir.file("out/t_N.m2p"));
    EXPECT_EQ(killMidCopy(), "running: ; killed: ");
}

// Where the file system has no unnamed files, a kill leaves the hidden temporary behind; the
// next export into the directory removes it once it is stale.
TEST_F(ExportUnderWayTest, HiddenTemporaryOfAKilledExportGoesWithALaterExport) {
    const test::ChildOutcome outcome = test::runInChild(true, [&] {
        m_dir.makeFolder("mirrored");
        fs::rename(m_dir.file("out/t_N.m2p"), m_dir.file("mirrored/t_N.m2p"));
        const UnnamedFilesMissing mirror(m_dir.file("mirrored"), m_dir.file("out"));
        std::string text = killMidCopy();
        // Both times given: the mirror drops a change that leaves one of them as it is.
        const timespec anHourAgo{::time(nullptr) - 3600, 0};
        const timespec times[2] = {anHourAgo, anHourAgo};
        for (const auto& entry : fs::directory_iterator(m_dir.file("out"))) {
            ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
        }
        m_windows = {};
        (void)exportIt();
        text += "; later: " + entriesOf(m_dir.file("out"));
        return text;
    });
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text,
              "running: .tolvane-export-* t_N.m2p; killed: .tolvane-export-* t_N.m2p; "
              "later: t_N.m2p");
}

}  // namespace
}  // namespace tolvane
