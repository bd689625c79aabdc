// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// A recording folder whose entries lead elsewhere: links to outside files and folders, a link
// back up the tree, a hard link to an outside file, a folder that may not be entered, and a
// recording folder that is itself a link. Deleting the recordings changes nothing outside them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "operations/recording_deletion.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/open_folder.h"
#include "platform/path_text.h"
#include "tests/support/folder_permissions.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/grid_rows.h"
#include "tests/support/private_mounts.h"
#include "tests/support/scripted_deletion_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_snapshot.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLinked = "rec/REC000000000001";      // holds the links
constexpr std::string_view kKept = "rec/REC000000000002";        // not marked
constexpr std::string_view kLinkFolder = "rec/REC000000000003";  // is a link itself

// A real folder, except that the folder at lockedPath lists nothing, as one that may not be
// read does; so are the folders opened from it.
class LockableFolder final : public OpenFolder {
public:
    LockableFolder(std::unique_ptr<OpenFolder> real, std::string lockedPath)
        : m_real(std::move(real)), m_locked(std::move(lockedPath)) {}

    [[nodiscard]] const std::string& path() const override { return m_real->path(); }
    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcard,
                                                   unsigned attributeMask) const override {
        if (path() == m_locked) return {};
        return m_real->find(wildcard, attributeMask);
    }
    [[nodiscard]] std::unique_ptr<OpenFolder> openSubFolder(
        const std::string& name) const override {
        return wrapped(m_real->openSubFolder(name), m_locked);
    }
    [[nodiscard]] bool deleteFile(const std::string& name) const override {
        return m_real->deleteFile(name);
    }
    [[nodiscard]] bool removeSubFolder(const std::string& name) const override {
        return m_real->removeSubFolder(name);
    }
    [[nodiscard]] bool holds(const std::string& name) const override { return m_real->holds(name); }

    static std::unique_ptr<OpenFolder> wrapped(std::unique_ptr<OpenFolder> real,
                                               const std::string& lockedPath) {
        if (!real) return nullptr;
        return std::make_unique<LockableFolder>(std::move(real), lockedPath);
    }

private:
    std::unique_ptr<OpenFolder> m_real;
    std::string m_locked;
};

// The real file system, whose folders cannot list the one at lockedPath.
class LockedFolderFileSystem final : public test::ForwardingFileSystem {
public:
    explicit LockedFolderFileSystem(std::string lockedPath) : m_locked(std::move(lockedPath)) {}

    [[nodiscard]] std::unique_ptr<OpenFolder> openFolder(const std::string& path) const override {
        return LockableFolder::wrapped(real().openFolder(path), m_locked);
    }

private:
    std::string m_locked;
};

enum class Lock { None, SearchDouble, Permissions };

struct LockCase {
    const char* name;
    Lock lock;
};

void PrintTo(const LockCase& lockCase, std::ostream* out) {
    *out << lockCase.name;
}

// The entries of a snapshot that lie outside the deleted recordings.
test::TreeSnapshot outsideTheRecordings(test::TreeSnapshot snapshot) {
    std::erase_if(snapshot, [](const auto& entry) {
        const std::string& path = entry.first;
        return path.starts_with(std::string(kLinked)) || path == std::string(kLinkFolder) + ".svi";
    });
    return snapshot;
}

class DeletionContainmentTest : public ::testing::TestWithParam<LockCase> {
protected:
    void SetUp() override {
        m_dir.write("outside/file.m2p", "outside file");
        m_dir.write("outside/tree/inner.m2p", "inside an outside folder");
        m_dir.write("outside/hard.m2p", "hard linked");
        const std::string linked = recording(kLinked);
        fs::create_symlink(m_dir.file("outside/file.m2p"), linked + "/file_link");
        fs::create_directory_symlink(m_dir.file("outside/tree"), linked + "/folder_link");
        fs::create_directory_symlink(m_dir.file("outside/tree"), linked + "/folder.link");
        fs::create_hard_link(m_dir.file("outside/hard.m2p"), linked + "/hard.m2p");
        m_dir.write(std::string(kLinked) + "/sub/deep.m2p", "deep");
        fs::create_directory_symlink(m_dir.path(), linked + "/sub/up");
        m_dir.write(std::string(kLinked) + "/locked/held.m2p", "held");
        recording(kKept);
        m_dir.write(std::string(kLinkFolder) + ".svi", "index");
        fs::create_directory_symlink(m_dir.file("outside"), m_dir.file(std::string(kLinkFolder)));
    }

    // Writes an index file and a recording folder with one segment; returns the folder.
    std::string recording(std::string_view folder) {
        const std::string name(folder);
        m_dir.write(name + ".svi", "index");
        m_dir.write(name + "/" + fileNamePart(name) + ".m2p", "segment");
        return m_dir.file(name);
    }

    void deleteMarked() {
        const std::string locked = m_dir.file(std::string(kLinked) + "/locked");
        const PosixDirectorySearch search;
        const PosixFileSystem realFiles;
        const LockedFolderFileSystem lockedFiles(locked);
        const FileSystem& files = GetParam().lock == Lock::SearchDouble
                                      ? static_cast<const FileSystem&>(lockedFiles)
                                      : realFiles;
        std::optional<test::FolderPermissions> unreadable;
        if (GetParam().lock == Lock::Permissions) unreadable.emplace(locked, 0);
        deleteMarkedRecordings(m_grid, "", search, files, m_windows);
    }

    std::string indexFile(std::string_view folder) const {
        return m_dir.file(std::string(folder) + ".svi");
    }

    test::TempDir m_dir;
    RecordingGrid m_grid = test::gridWithRows({{"*", "", "", indexFile(kLinked), ""},
                                               {"", "", "", indexFile(kKept), ""},
                                               {"*", "", "", indexFile(kLinkFolder), ""}});
    test::ScriptedDeletionWindows m_windows;
};

TEST_P(DeletionContainmentTest, NothingOutsideTheMarkedRecordingsChanges) {
    if (GetParam().lock == Lock::Permissions && geteuid() == 0) {
        GTEST_SKIP() << "root enters any folder; the search double covers this";
    }
    const test::TreeSnapshot before = test::snapshotTree(m_dir.path());

    deleteMarked();

    const test::TreeSnapshot after = test::snapshotTree(m_dir.path());
    EXPECT_EQ(outsideTheRecordings(after), outsideTheRecordings(before));
    // A folder that is a link is never entered; it stays, and so does its index file.
    EXPECT_TRUE(fs::exists(indexFile(kLinkFolder)));
    EXPECT_EQ(m_grid.cell(0, 3), "x");
    if (GetParam().lock == Lock::None) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir.file(std::string(kLinked)))));
        EXPECT_FALSE(fs::exists(indexFile(kLinked)));
        EXPECT_EQ(m_grid.cell(0, 1), "-");
    } else {
        // The walk ends at the folder it cannot see into and leaves it whole, with the index.
        EXPECT_TRUE(fs::exists(m_dir.file(std::string(kLinked) + "/locked/held.m2p")));
        EXPECT_TRUE(fs::exists(indexFile(kLinked)));
        EXPECT_EQ(m_grid.cell(0, 1), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, DeletionContainmentTest,
                         ::testing::Values(LockCase{"NoLockedFolder", Lock::None},
                                           LockCase{"SearchCannotReadFolder", Lock::SearchDouble},
                                           LockCase{"FolderWithoutPermissions", Lock::Permissions}),
                         [](const auto& test) { return std::string(test.param.name); });

// Another file system mounted inside a marked recording, and a folder from outside bound into
// it: the walk enters neither, the recording keeps its index file and mark "x", and nothing
// outside the recording, nor on the mounted disk, changes. Runs in a mount namespace of its own.
TEST(DeletionContainmentMountTest, NothingOnAMountedDiskOrABoundFolderChanges) {
    test::TempDir dir;
    dir.write("outside/file.m2p", "outside file");
    dir.write("outside/tree/inner.m2p", "inside an outside folder");
    for (const std::string_view folder : {kLinked, kKept}) {
        dir.write(std::string(folder) + ".svi", "index");
        dir.write(std::string(folder) + "/" + fileNamePart(folder) + ".m2p", "segment");
    }
    const std::string recording(kLinked);
    const std::string disk = dir.makeFolder(recording + "/disk");
    const std::string bound = dir.makeFolder(recording + "/sub/bound");
    const auto outcome = test::runInChild(true, [&] {
        test::mountTmpfs(disk);
        dir.write(recording + "/disk/other.m2p", "on another disk");
        test::bindMount(dir.file("outside"), bound);
        const test::TreeSnapshot before = test::snapshotTree(dir.path());
        RecordingGrid grid =
            test::gridWithRows({{"*", "", "", dir.file(recording + ".svi"), ""},
                                {"", "", "", dir.file(std::string(kKept) + ".svi"), ""}});
        test::ScriptedDeletionWindows windows;
        deleteMarkedRecordings(grid, "", PosixDirectorySearch(), PosixFileSystem(), windows);
        std::string changes;
        if (test::snapshotTree(dir.path()) != before) changes += "the tree changed; ";
        if (grid.cell(0, 1) != "x") changes += "mark '" + grid.cell(0, 1) + "'; ";
        return changes;
    });
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
}

}  // namespace
}  // namespace tolvane
