// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/directory_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/file_attributes.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Checks wildcard searches and attribute reporting against a real temporary folder. The fixture
// fills it with names that differ in letter case, leading dot, extension and kind, and each test
// varies the wildcard or the mask to see which of them come back. Results are mostly reduced to
// bare names and compared without regard to order, apart from the dot entries, whose place at the
// front is part of the contract. Links, sockets, missing folders and the root are covered by tests
// of their own.
std::vector<std::string> names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> result;
    for (const DirectoryEntry& entry : entries) result.push_back(entry.name);
    return result;
}

// Entries other than "." and ".."; the file system's own order is not ours to test.
std::vector<std::string> namesAfterDots(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> result = names(entries);
    std::erase_if(result, [](const std::string& name) { return name == "." || name == ".."; });
    return result;
}

class DirectorySearchTest : public ::testing::Test {
protected:
    // Four files and three folders. The folder 3.svi looks like a recording by name, and .cache
    // needs both the directory and the hidden bit to be found.
    DirectorySearchTest() {
        m_dir.write("1.svi", "x");
        m_dir.write("2.SVI", "x");
        m_dir.write(".hidden.svi", "x");
        m_dir.write("notes", "x");
        m_dir.makeFolder("1");
        m_dir.makeFolder(".cache");
        m_dir.makeFolder("3.svi");
    }

    [[nodiscard]] std::vector<DirectoryEntry> find(const std::string& wildcard,
                                                   unsigned mask) const {
        return m_search.find(m_dir.path() + "/" + wildcard, mask);
    }

    test::TempDir m_dir;
    PosixDirectorySearch m_search;
};

// The mask adds kinds to the plain files, which come back even with a mask of 0. An entry needs
// all its special bits in the mask: with Directory alone .cache is still left out, because it is
// hidden as well.
TEST_F(DirectorySearchTest, MaskSelectsEntries) {
    EXPECT_THAT(
        namesAfterDots(find("*", attr::Everything)),
        UnorderedElementsAre("1.svi", "2.SVI", ".hidden.svi", "notes", "1", ".cache", "3.svi"));
    EXPECT_THAT(namesAfterDots(find("*", attr::Directory)),
                UnorderedElementsAre("1.svi", "2.SVI", "notes", "1", "3.svi"));
    EXPECT_THAT(namesAfterDots(find("*", 0)), UnorderedElementsAre("1.svi", "2.SVI", "notes"));
    EXPECT_THAT(namesAfterDots(find("*", attr::Hidden)),
                UnorderedElementsAre("1.svi", "2.SVI", ".hidden.svi", "notes"));
}

TEST_F(DirectorySearchTest, WildcardIgnoresCaseAndTakesFolders) {
    // The file .hidden.svi matches the wildcard too, but the mask lacks the hidden bit.
    EXPECT_THAT(names(find("*.svi", attr::Directory)),
                UnorderedElementsAre("1.svi", "2.SVI", "3.svi"));
}

TEST_F(DirectorySearchTest, DotsComeFirstAsDirectories) {
    const auto entries = find("*.*", attr::Everything);
    // Stops the test before the indexing below if the dots are missing.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    EXPECT_EQ(entries[0].attributes, attr::Directory);
    EXPECT_EQ(entries[1].attributes, attr::Directory);
    // Seven fixture entries plus the two dots: *.* also takes names without a dot, such as notes
    // and 1.
    EXPECT_EQ(entries.size(), 9u);
    // Without the directory bit the dots are left out too.
    EXPECT_THAT(names(find("*.*", 0)), UnorderedElementsAre("1.svi", "2.SVI", "notes"));
}

TEST_F(DirectorySearchTest, StarDotTakesNamesWithoutExtension) {
    const auto entries = find("*.", attr::Directory);
    // The two dots, notes and the folder 1. The names with an extension do not match, and .cache
    // is hidden, which this mask does not admit.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    EXPECT_THAT(namesAfterDots(entries), UnorderedElementsAre("notes", "1"));
}

TEST_F(DirectorySearchTest, ReportsAttributes) {
    for (const DirectoryEntry& entry : find("*", attr::Everything)) {
        unsigned expected = 0;
        if (entry.name == "1.svi" || entry.name == "2.SVI" || entry.name == "notes") {
            expected = attr::Archive;
        } else if (entry.name == ".hidden.svi") {
            expected = attr::Archive | attr::Hidden;
        } else if (entry.name == ".cache") {
            expected = attr::Directory | attr::Hidden;
        } else {
            // Covers the folders 1 and 3.svi as well as the two dot entries.
            expected = attr::Directory;
        }
        EXPECT_EQ(entry.attributes, expected) << entry.name;
    }
}

// A link is never reported as a folder, so nothing enters it as one; a search in a folder given
// through a link finds the folder's entries, as a file manager shows them.
TEST_F(DirectorySearchTest, LinksAreNeverDirectoriesButAreSearchedThrough) {
    std::filesystem::create_directory_symlink(m_dir.file("1"), m_dir.file("link"));
    const auto entries = find("link", attr::Everything);
    ASSERT_EQ(entries.size(), 1u);
    // The link's target is a folder, yet it gets the attributes of a plain file. Code that
    // descends only into directories therefore never follows it.
    EXPECT_EQ(entries[0].attributes, attr::Archive);

    m_dir.write("1/inside.m2p", "x");
    EXPECT_THAT(names(m_search.find(m_dir.file("1/*.m2p"), attr::Everything)),
                ElementsAre("inside.m2p"));
    // A link in the directory part of the path is followed, unlike one that is itself the entry
    // found.
    EXPECT_THAT(names(m_search.find(m_dir.file("link/*.m2p"), attr::Everything)),
                ElementsAre("inside.m2p"));
    EXPECT_THAT(names(m_search.find(m_dir.file("link/") + "*.m2p", attr::Everything)),
                ElementsAre("inside.m2p"));
    std::filesystem::create_symlink(m_dir.file("nowhere"), m_dir.file("dangling"));
    // A link whose target does not exist gives an empty result, not an error.
    EXPECT_TRUE(m_search.find(m_dir.file("dangling/*"), attr::Everything).empty());
}

TEST_F(DirectorySearchTest, SocketIsSystem) {
    const std::string path = m_dir.file("sock");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket address holds its path in a small fixed array, and the copy below also needs room
    // for the terminating zero.
    if (path.size() >= sizeof(address.sun_path)) GTEST_SKIP() << "temporary path too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // Closing the descriptor leaves the socket's entry in the folder, and the entry is all the
    // search needs.
    close(descriptor);
    // Unlike plain files, a socket is left out unless the mask has the system bit.
    EXPECT_TRUE(find("sock", attr::Directory | attr::Hidden).empty());
    const auto entries = find("sock", attr::Everything);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].attributes, attr::System);
}

TEST_F(DirectorySearchTest, MissingDirectoryYieldsNothing) {
    EXPECT_TRUE(m_search.find(m_dir.file("absent/*"), attr::Everything).empty());
    // Here the directory part names an ordinary file, which is treated like a missing folder.
    EXPECT_TRUE(m_search.find(m_dir.file("notes/*"), attr::Everything).empty());
}

TEST_F(DirectorySearchTest, NoDirectoryPartSearchesCurrentDirectory) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.path());
    const auto entries = m_search.find("*.svi", 0);
    // The current directory belongs to the whole process, so it is put back as soon as the search
    // is done.
    std::filesystem::current_path(previous);
    EXPECT_THAT(names(entries), UnorderedElementsAre("1.svi", "2.SVI"));
}

// The dots are left out at the root even though the mask admits everything, in contrast to other
// folders.
TEST(DirectorySearch, RootHasNoDotEntries) {
    const auto entries = PosixDirectorySearch().find("/*", attr::Everything);
    for (const DirectoryEntry& entry : entries) {
        EXPECT_NE(entry.name, ".");
        EXPECT_NE(entry.name, "..");
    }
}

TEST(EntryAttributes, FullAttributesWithReadOnly) {
    const test::TempDir dir;
    const std::string file = dir.write("a.svi", "x");
    const std::string hidden = dir.write(".h", "x");
    const std::string folder = dir.makeFolder("f");
    std::filesystem::create_directory_symlink(folder, dir.file("l"));
    // Takes away write permission for everyone, which is reported as ReadOnly on top of Archive.
    chmod(file.c_str(), 0444);
    EXPECT_EQ(entryAttributes(file, "a.svi"), attr::Archive | attr::ReadOnly);
    EXPECT_EQ(entryAttributes(hidden, ".h"), attr::Archive | attr::Hidden);
    EXPECT_EQ(entryAttributes(folder, "f"), attr::Directory);
    // A link to a folder counts as a plain file here too, in agreement with the search.
    EXPECT_EQ(entryAttributes(dir.file("l"), "l"), attr::Archive);
    // A path that does not exist yields 0, which none of the existing entries here has.
    EXPECT_EQ(entryAttributes(dir.file("none"), "none"), 0u);
}

}  // namespace
}  // namespace tolvane
