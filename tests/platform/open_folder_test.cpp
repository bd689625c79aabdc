// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/open_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Works on a folder through a held handle: listing it, opening sub folders, deleting files and
// removing folders. The fixture first builds a tree with a real sub folder, a link inside top that
// leads to outside, and toplink that leads to top. The tests then take a handle from top() and
// compare its answers with what the paths show. The file in outside tells whether a deletion went
// through a link.
class OpenFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.write("top/file.m2p", "x");
        m_dir.write("top/sub/inner.m2p", "x");
        m_dir.write("outside/keep.m2p", "x");
        fs::create_directory_symlink(m_dir.file("outside"), m_dir.file("top/link"));
        fs::create_directory_symlink(m_dir.file("top"), m_dir.file("toplink"));
    }
    // The path goes in with a trailing slash; path() is expected to give it back without one.
    [[nodiscard]] std::unique_ptr<OpenFolder> top() const {
        return openPosixFolder(m_dir.file("top/"));
    }

    test::TempDir m_dir;
};

// A held folder lists as the path search does, and sees its own entries even once its path
// leads elsewhere.
TEST_F(OpenFolderTest, ListsAsTheSearchDoesFromWhatWasOpened) {
    const std::unique_ptr<OpenFolder> folder = top();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->path(), m_dir.file("top"));
    for (const unsigned mask : {attr::Directory, attr::Everything}) {
        const auto byPath = PosixDirectorySearch().find(m_dir.file("top/*.*"), mask);
        const auto held = folder->find("*.*", mask);
        // Entries are compared index by index, so their order must agree too. Stopping on unequal
        // sizes keeps the index within both lists.
        ASSERT_EQ(held.size(), byPath.size());
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i].name, byPath[i].name);
            EXPECT_EQ(held[i].attributes, byPath[i].attributes);
        }
    }
    // From here the old path leads to outside, which has no file.m2p: a search by path would find
    // 0 entries, while the held folder still finds 1 and deletes it in moved.
    fs::rename(m_dir.file("top"), m_dir.file("moved"));
    fs::create_directory_symlink(m_dir.file("outside"), m_dir.file("top"));
    EXPECT_EQ(folder->find("file.m2p", attr::Everything).size(), 1U);
    EXPECT_TRUE(folder->deleteFile("file.m2p"));
    EXPECT_FALSE(fs::exists(m_dir.file("moved/file.m2p")));
    EXPECT_TRUE(fs::exists(m_dir.file("outside/keep.m2p")));
}

TEST_F(OpenFolderTest, OpensOnlyRealSubFoldersAndNeverThroughALink) {
    const std::unique_ptr<OpenFolder> folder = top();
    ASSERT_NE(folder, nullptr);
    const std::unique_ptr<OpenFolder> sub = folder->openSubFolder("sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->path(), m_dir.file("top/sub"));
    for (const char* refused : {"link", "file.m2p", "missing", "..", ".", "sub/../link"}) {
        EXPECT_EQ(folder->openSubFolder(refused), nullptr) << refused;
    }
    // The folder given is reached through a link, as the listing reaches it.
    EXPECT_NE(openPosixFolder(m_dir.file("toplink")), nullptr);
    EXPECT_EQ(openPosixFolder(m_dir.file("top/file.m2p")), nullptr);
    EXPECT_EQ(openPosixFolder(m_dir.file("missing/")), nullptr);
}

TEST_F(OpenFolderTest, DeletesFilesAndLinksAndRemovesEmptyFoldersOnly) {
    const std::unique_ptr<OpenFolder> folder = top();
    ASSERT_NE(folder, nullptr);
    const std::string readOnly = m_dir.write("top/ro.m2p", "x");
    ::chmod(readOnly.c_str(), 0444);
    // Unlinking needs write permission on the directory, not on the file, so this refusal comes
    // from deleteFile heeding the file's own mode, 0444.
    EXPECT_FALSE(folder->deleteFile("ro.m2p"));
    EXPECT_FALSE(folder->deleteFile("sub"));
    EXPECT_FALSE(folder->removeSubFolder("sub"));
    EXPECT_FALSE(folder->removeSubFolder("link"));
    EXPECT_TRUE(folder->deleteFile("link"));
    EXPECT_TRUE(fs::exists(m_dir.file("outside/keep.m2p")));
    EXPECT_TRUE(folder->holds("ro.m2p"));
    // sub is refused above while it holds inner.m2p, so the file goes first, through a handle of
    // sub's own.
    EXPECT_TRUE(folder->openSubFolder("sub")->deleteFile("inner.m2p"));
    EXPECT_TRUE(folder->removeSubFolder("sub"));
    EXPECT_FALSE(folder->holds("sub"));
}

// A bind mount of a folder of the same disk and another disk mounted in: neither is opened.
TEST_F(OpenFolderTest, NeverOpensTheRootOfAMount) {
    const test::ChildOutcome outcome = test::runInChild(true, [&] {
        const std::string bound = m_dir.makeFolder("top/bound");
        const std::string disk = m_dir.makeFolder("top/disk");
        // A bind mount from the same disk shares the device number of the folder around it, so
        // comparing device numbers alone would miss it. The tmpfs has its own number.
        test::bindMount(m_dir.file("outside"), bound);
        test::mountTmpfs(disk);
        const std::unique_ptr<OpenFolder> folder = top();
        std::string opened;
        for (const char* name : {"bound", "disk"}) {
            if (folder->openSubFolder(name)) opened += std::string(name) + " ";
        }
        return opened;
    });
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    // An empty text means that neither folder opened only if the child ran to its end.
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
}

}  // namespace
}  // namespace tolvane
