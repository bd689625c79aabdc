// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Trees that real disks hold, through the real directory search and file layer: a pipe, a
// socket, a device, a dangling link, a loop of links, a folder named like a file, a mount point,
// a bind mount, a mount on the recording folder itself, and folders given through links. For
// each: what the listing, the export and the deletion do. Nothing blocks, nothing outside the
// recordings changes, and every failure is named.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "operations/recording_deletion.h"
#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/private_mounts.h"
#include "tests/support/scripted_deletion_windows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Used both as a folder, with "/..." appended, and as the base name handed to the index builder,
// which gives rec/REC000000000001.svi beside the folder.
constexpr const char* kOne = "rec/REC000000000001";
constexpr const char* kTwo = "rec/REC000000000002";

// One row of the table: how to build the tree and what the three steps must then report. The test
// joins listing, exported and deletion with line breaks and compares them as one string, so each
// must match to the last blank.
struct OddTree {
    const char* name;
    // Handed to runInChild as its first argument. The rows that mount or bind something set it.
    bool needsMounts;
    // Builds the odd part beside the recording kOne (title "one", one segment "one").
    std::function<void(const test::TempDir&)> build;
    const char* listedDir;  // relative to the fixture, ending in "/"
    // The count of recordings read, then "; " and the text of each failure in report order.
    const char* listing;
    // Every item ends in "; ", the last one too: the messages or the caught error first, then each
    // output file with its size in bytes.
    const char* exported;
    // One mark per grid row with nothing between them, then each remaining path after a blank. "x-
    // a b" means that the first row was kept, the second deleted, and a and b are left.
    const char* deletion;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a parameter of this type would
// be printed as raw bytes.
void PrintTo(const OddTree& tree, std::ostream* out) {
    *out << tree.name;
}

// A refusal by the system is thrown as test::NotPermitted with the path in its text, so it does
// not pass for a wrong result of the code under test.
void makeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw test::NotPermitted{"mkfifo: " + path};
}

void makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array and must hold the terminating zero as well, hence >= and not >. An
    // array of 108 bytes takes a path of at most 107.
    if (path.size() >= sizeof(address.sun_path)) throw test::NotPermitted{"path too long"};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The socket file outlives the descriptor.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(descriptor);
        throw test::NotPermitted{"bind: " + path};
    }
    ::close(descriptor);
}

// Major number 1 is the memory devices on Linux. Creating a device node takes a privilege that an
// ordinary user lacks, so the system's reason goes into the exception.
void makeDevice(const std::string& path, unsigned minorNumber) {
    if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, minorNumber)) != 0) {
        throw test::NotPermitted{std::string("mknod: ") + std::strerror(errno)};
    }
}

// The same odd entry as an index file and among the recording's segments.
std::function<void(const test::TempDir&)> asIndexAndSegment(
    const std::function<void(const std::string&)>& make) {
    // make is captured by value because the returned function is stored in the table and called
    // long after the argument has gone. The first entry is there for the listing to meet, the
    // second for the export and the deletion.
    return [make](const test::TempDir& dir) {
        make(dir.file("rec/x.svi"));
        make(dir.file(std::string(kOne) + "/REC000000000001_1.m2p"));
    };
}

// Every path under folder, relative to the fixture's root; links are listed, never followed.
void listTree(const fs::path& folder, std::vector<std::string>& paths) {
    // With the error code, a folder that does not exist gives an empty iteration instead of an
    // exception. The rows that build no outside/ rely on this.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        paths.push_back(entry.path().string());
        // symlink_status looks at the entry itself, so a link to a folder does not count as a
        // folder here. A mount point does, and what lies on the mounted disk is listed too.
        if (entry.symlink_status().type() == fs::file_type::directory)
            listTree(entry.path(), paths);
    }
}

// Each test gets its own temporary folder with one sound recording in it. The row's build function
// adds the odd part, then listExportDelete takes the same grid through all three operations and
// returns their results as text.
class OddTreeTest : public ::testing::TestWithParam<OddTree> {
protected:
    // The texts of the outcome, with the fixture's path left out of every message.
    [[nodiscard]] std::string relative(std::string text) const {
        // The temporary folder differs from run to run, so its path is cut out wherever it occurs:
        // root + "rec/x.svi" becomes "rec/x.svi". The slash belongs to the root, otherwise the
        // result would begin with one.
        const std::string root = m_dir.path() + "/";
        for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root)) {
            text.erase(at, root.size());
        }
        return text;
    }

    [[nodiscard]] std::string listingText(const std::optional<ListingReport>& report) const {
        if (!report) return "nothing found";
        std::string text = std::to_string(report->read) + " read";
        for (const std::string& failure : report->failures) text += "; " + failure;
        return relative(text);
    }

    // An exception from the export becomes part of the text instead of ending the test, so the
    // deletion still runs on the same tree. The grid is only read here.
    [[nodiscard]] std::string exportText(const RecordingGrid& grid) const {
        test::ScriptedExportWindows windows;
        std::string text;
        try {
            const RunReport report =
                exportMarkedRecordings(grid, m_dir.file("out/"), "Tolvane", m_services, windows);
            for (const std::string& message : report.messages()) text += message + "; ";
        } catch (const std::exception& error) {
            text += std::string("error ") + error.what() + "; ";
        }
        // The output folder is read after a failed export as well. A row whose expected text stops
        // after the error therefore also demands that no output file, not even a partial one, was
        // left behind.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(m_dir.file("out"))) {
            // The size tells which segments went in: 3 is the content "one" alone, while 7 is
            // "mounted" from the disk mounted over the recording folder.
            files.push_back(entry.path().filename().string() + " " +
                            std::to_string(entry.file_size()));
        }
        // A directory iterator promises no order, so the names are sorted to make the text
        // repeatable.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) text += file + "; ";
        return relative(text);
    }

    // The marks the deletion leaves, then what is left under rec/ and outside/.
    [[nodiscard]] std::string deletionText(RecordingGrid& grid) const {
        test::ScriptedDeletionWindows windows;
        deleteMarkedRecordings(grid, "", m_search, m_files, windows);
        std::string text;
        // Row 0 holds no recording, so the marks start at row 1. In the expected texts "-" stands
        // for a recording that is gone and "x" for one of which something stayed.
        for (int row = 1; row < grid.rowCount(); ++row) text += grid.cell(column::Mark, row);
        std::vector<std::string> left;
        for (const char* top : {"rec", "outside"}) listTree(m_dir.file(top), left);
        // Both folders are sorted together by byte value, which fixes the order in the table:
        // outside/ before rec/, and "REC000000000001.svi" before "REC000000000001/..." because a
        // dot sorts below a slash.
        std::sort(left.begin(), left.end());
        for (const std::string& path : left) text += " " + path;
        return relative(text);
    }

    // Lists, marks every row, exports, then deletes; one line each.
    std::string listExportDelete(const OddTree& tree) {
        RecordingGrid grid;
        // The listing fills the grid that the two later steps work on, so it has to come first.
        const std::string listing =
            listingText(SviRead(grid, m_dir.file(tree.listedDir), m_catalogue));
        for (int row = 1; row < grid.rowCount(); ++row) grid.setCell(column::Mark, row, "*");
        // The export needs the segments that the deletion removes. Its text is stored in a
        // statement of its own because the operands of + may be evaluated in any order.
        const std::string exported = exportText(grid);
        return listing + "\n" + exported + "\n" + deletionText(grid);
    }

    void SetUp() override {
        // The title turns up again in the name of the exported file, one_REC000000000001.m2p.
        test::IndexFileBuilder().title("one").writeTo(m_dir, kOne);
        m_dir.write(std::string(kOne) + "/REC000000000001.m2p", "one");
        // exportText iterates over this folder without an error code, so it would throw if the
        // folder were missing.
        m_dir.makeFolder("out");
    }

    test::TempDir m_dir;
    PosixDirectorySearch m_search;
    PosixFileSystem m_files;
    std::unique_ptr<TextCollator> m_sortCollator = makeLocaleCollator(LetterCase::Sensitive);
    std::unique_ptr<TextCollator> m_segmentCollator = makeSegmentCollator();
    // The two DiskServices are built from the members above and dereference the collator pointers,
    // so they must stay declared after them. They differ in the collator: the catalogue sorts by
    // locale, the export uses the one for segments.
    DiskServices m_catalogue{m_search, m_files, *m_sortCollator};
    DiskServices m_services{m_search, m_files, *m_segmentCollator};
};

TEST_P(OddTreeTest, ListingExportAndDeletionNameWhatTheyCannotUseAndTouchNothingElse) {
    const OddTree& tree = GetParam();
    // Building the tree and all three operations happen inside the child, and only the joined text
    // comes back through the outcome.
    const test::ChildOutcome outcome = test::runInChild(tree.needsMounts, [&] {
        tree.build(m_dir);
        return listExportDelete(tree);
    });
    // The state is checked before the text is compared, because for a skipped or failed child the
    // text holds the reason and not a result.
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text,
              std::string(tree.listing) + "\n" + tree.exported + "\n" + tree.deletion);
}

// The same path that asIndexAndSegment uses, for the rows whose two entries are not built alike.
// It sits beside the sound segment REC000000000001.m2p.
const std::string kSegment = std::string(kOne) + "/REC000000000001_1.m2p";

// Up to LoopOfLinks the export must stop at the odd segment, yet the deletion must remove it like
// any other entry. Only rec/x.svi remains, since it gave no grid row to mark. The function at the
// end makes each row's name part of its test name, so names must be unique and hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Trees, OddTreeTest,
    ::testing::Values(
        OddTree{"Pipe", false, asIndexAndSegment(makeFifo), "rec/",
                "1 read; ファイルを開けません 'rec/x.svi': 通常のファイルではありません",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "通常のファイルではありません; ",
                "- rec/x.svi"},
        OddTree{"Socket", false, asIndexAndSegment(makeSocket), "rec/",
                "1 read; ファイルを開けません 'rec/x.svi': 通常のファイルではありません",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "通常のファイルではありません; ",
                "- rec/x.svi"},
        OddTree{"Device", false,
                [](const test::TempDir& dir) {
                    makeDevice(dir.file("rec/x.svi"), 3);  // null
                    makeDevice(dir.file(kSegment), 5);     // zero, which never ends
                },
                "rec/", "1 read; ファイルを開けません 'rec/x.svi': 通常のファイルではありません",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "通常のファイルではありません; ",
                "- rec/x.svi"},
        OddTree{"DanglingLink", false, asIndexAndSegment([](const std::string& path) {
                    // The target is relative, so it is looked up beside the link, where nothing
                    // has that name.
                    fs::create_symlink("nowhere", path);
                }),
                "rec/", "1 read; ファイルを開けません 'rec/x.svi': No such file or directory",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "No such file or directory; ",
                "- rec/x.svi"},
        OddTree{"LoopOfLinks", false,
                [](const test::TempDir& dir) {
                    // Each of these two links names itself, so opening it ends in the system's
                    // error for too many links.
                    fs::create_symlink("x.svi", dir.file("rec/x.svi"));
                    fs::create_symlink("REC000000000001_1.m2p", dir.file(kSegment));
                    // This one leads from the recording folder back up to rec/. A walk that
                    // followed it would come round to the same folder again and could reach
                    // rec/x.svi, which the expected text keeps.
                    fs::create_directory_symlink("..", dir.file(std::string(kOne) + "/up"));
                },
                "rec/",
                "1 read; ファイルを開けません 'rec/x.svi': Too many levels of symbolic links",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "Too many levels of symbolic links; ",
                "- rec/x.svi"},
        OddTree{"FolderNamedLikeAFile", false,
                [](const test::TempDir& dir) {
                    dir.makeFolder("rec/x.svi");
                    // The sound segment beside this folder is still deleted, unlike in the mount
                    // rows below, where the whole recording stays.
                    dir.makeFolder(kSegment);
                },
                "rec/", "1 read; ファイルを開けません 'rec/x.svi': 通常のファイルではありません",
                "error ファイルを開けません 'rec/REC000000000001/REC000000000001_1.m2p': "
                "通常のファイルではありません; ",
                // The walk never enters a folder with a dot; the folder stays, so its index does.
                "x rec/REC000000000001 rec/REC000000000001.svi "
                "rec/REC000000000001/REC000000000001_1.m2p rec/x.svi"},
        OddTree{"MountPointInTheFolder", true,
                [](const test::TempDir& dir) {
                    const std::string disk = dir.makeFolder(std::string(kOne) + "/disk");
                    // The mount comes before the write. A file written first would be hidden under
                    // the mounted disk.
                    test::mountTmpfs(disk);
                    dir.write(std::string(kOne) + "/disk/other.m2p", "another disk");
                },
                "rec/", "1 read", "one_REC000000000001.m2p 3; ",
                "x rec/REC000000000001 rec/REC000000000001.svi "
                "rec/REC000000000001/REC000000000001.m2p rec/REC000000000001/disk "
                "rec/REC000000000001/disk/other.m2p"},
        OddTree{"BindMountInTheFolder", true,
                [](const test::TempDir& dir) {
                    // This file must be listed twice after the deletion, under outside/ and
                    // through the bound folder. Had the deletion gone through the mount, both
                    // paths would be missing.
                    dir.write("outside/keep.m2p", "kept");
                    // The mount lies one level further down than in the row above, so it can only
                    // be noticed by looking into sub. The segment at the top of the recording must
                    // stay all the same.
                    const std::string bound = dir.makeFolder(std::string(kOne) + "/sub/bound");
                    test::bindMount(dir.file("outside"), bound);
                },
                "rec/", "1 read", "one_REC000000000001.m2p 3; ",
                "x outside/keep.m2p rec/REC000000000001 rec/REC000000000001.svi "
                "rec/REC000000000001/REC000000000001.m2p rec/REC000000000001/sub "
                "rec/REC000000000001/sub/bound rec/REC000000000001/sub/bound/keep.m2p"},
        OddTree{"MountOnTheRecordingFolder", true,
                [](const test::TempDir& dir) {
                    // This covers the segment "one" written by SetUp. The file of the same name on
                    // the new disk has 7 bytes, and those are what the export must deliver.
                    test::mountTmpfs(dir.file(kOne));
                    dir.write(std::string(kOne) + "/REC000000000001.m2p", "mounted");
                },
                "rec/", "1 read", "one_REC000000000001.m2p 7; ",
                "x rec/REC000000000001 rec/REC000000000001.svi "
                "rec/REC000000000001/REC000000000001.m2p"},
        OddTree{"FoldersGivenThroughLinks", false,
                [](const test::TempDir& dir) {
                    // The listing is given this link instead of rec/ itself, and recording one
                    // must still be exported and fully deleted through it.
                    fs::create_directory_symlink("rec", dir.file("reclink"));
                    dir.write("outside/REC000000000002.m2p", "two");
                    test::IndexFileBuilder().title("two").writeTo(dir, kTwo);
                    // The target counts from rec/, where the link lies, so it reaches outside/ at
                    // the top of the fixture. The export reads the segment through the link, while
                    // the deletion must leave both the link and the file behind it.
                    fs::create_directory_symlink("../outside", dir.file(kTwo));
                },
                "reclink/", "2 read", "one_REC000000000001.m2p 3; two_REC000000000002.m2p 3; ",
                // Listed newest first; the folder that is a link is never entered.
                "x- outside/REC000000000002.m2p rec/REC000000000002 rec/REC000000000002.svi"}),
    [](const ::testing::TestParamInfo<OddTree>& tree) { return std::string(tree.param.name); });

}  // namespace
}  // namespace tolvane
