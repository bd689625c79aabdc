// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_folder_removal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/open_folder.h"
#include "tests/support/memory_tree.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Derives a recording's folder path from the name of its .svi file, then removes such a folder
// with its contents. The removal tests run on a tree held in memory that logs searches, deleted
// files and removed folders, so they check the order of the work as well as its outcome. Each
// starts from an opened parent folder and passes a bare name or wildcard below it.
TEST(RecordingFolderPathTest, TakesTheFirstFifteenCharactersOfTheName) {
    EXPECT_EQ(recordingFolderPath("/rec/ABCDEFGHIJKLMNOPQ.svi"), "/rec/ABCDEFGHIJKLMNO");
    // A name shorter than fifteen characters is taken whole, extension included; this one has
    // seven.
    EXPECT_EQ(recordingFolderPath("/rec/abc.svi"), "/rec/abc.svi");
    EXPECT_EQ(recordingFolderPath("録画一二三四五六七八九十一二三四五.svi"),
              "録画一二三四五六七八九十一二三");
    // A name in CP932 bytes, as copied from a Windows disk: 16 double-byte characters.
    std::string cp932;
    // Two bytes a character, so the first fifteen characters are the 30 bytes expected below. The
    // second byte is also an ASCII code, so counting it as a character of its own would cut too
    // early.
    for (int i = 0; i < 16; ++i) cp932 += "\x98\x5E";
    EXPECT_EQ(recordingFolderPath("/rec/" + cp932 + ".svi"), "/rec/" + cp932.substr(0, 30));
}

TEST(RemoveRecordingFolderTest, RemovesLeafFoldersFirstAndTheTopLast) {
    test::MemoryTree tree;
    tree.addFolder("/r");
    tree.addFolder("/r/top");
    tree.addFile("/r/top/f.m2p");
    tree.addFolder("/r/top/A");
    tree.addFile("/r/top/A/a.m2p");
    tree.addFolder("/r/top/A/B");
    tree.addFile("/r/top/A/B/b.m2p");
    tree.addFolder("/r/top/C");
    EXPECT_TRUE(RemoveRecordingFolder(*tree.openFolder("/r/"), "top"));
    EXPECT_THAT(tree.removedFolders(), ElementsAre("/r/top/A/B", "/r/top/A", "/r/top/C", "/r/top"));
    std::vector<std::string> walkSearches;
    for (const std::string& search : tree.searches()) {
        if (search.ends_with("/*.")) walkSearches.push_back(search);
    }
    // The walk goes back to the top after each removal. It descends to A/B and removes it, finds A
    // now a leaf and removes it, then C, and the eighth search finds the top itself without
    // sub-folders.
    EXPECT_THAT(walkSearches, ElementsAre("/r/top/*.", "/r/top/A/*.", "/r/top/A/B/*.", "/r/top/*.",
                                          "/r/top/A/*.", "/r/top/*.", "/r/top/C/*.", "/r/top/*."));
    // The walk passes the top first, yet the top's file goes last: files are deleted only in a
    // folder with no sub-folder left to enter.
    EXPECT_EQ(tree.deletedFiles().back(), "/r/top/f.m2p");
    EXPECT_THAT(tree.deletedFiles(),
                ElementsAre("/r/top/A/B/b.m2p", "/r/top/A/a.m2p", "/r/top/f.m2p"));
}

// One tree to build and what must survive the removal of /r/t. An empty left means that the folder
// is gone and the call returns true.
struct WalkCase {
    const char* what;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::vector<std::string> readOnlyFiles;
    std::vector<std::string> pinnedFolders;
    std::vector<std::string> left;  // what stays afterwards, below /r
    std::vector<std::string> mountPoints = {};
};

// A folder that cannot be removed ends the walk: with B.x stuck in A, a.m2p is deleted but the
// sibling C is never reached. A mount point anywhere below counts before the first deletion, so
// there even x.m2p in the top stays.
TEST(RemoveRecordingFolderTest, LeavesWhatCannotGoAndAlwaysEnds) {
    const WalkCase cases[] = {
        {"files only", {"/r/t"}, {"/r/t/x.m2p", "/r/t/y.m2p", "/r/t/noext"}, {}, {}, {}},
        {"missing folder", {}, {}, {}, {}, {}},
        {"read-only file", {"/r/t"}, {"/r/t/x.m2p"}, {"/r/t/ro.m2p"}, {}, {"/r/t", "/r/t/ro.m2p"}},
        {"dotted sub-folder is never entered",
         {"/r/t", "/r/t/d.x"},
         {"/r/t/d.x/in.m2p"},
         {},
         {},
         {"/r/t", "/r/t/d.x", "/r/t/d.x/in.m2p"}},
        {"hidden sub-folder is never entered",
         {"/r/t", "/r/t/.h"},
         {},
         {},
         {},
         {"/r/t", "/r/t/.h"}},
        {"stuck folder below the top ends the walk",
         {"/r/t", "/r/t/A", "/r/t/A/B.x", "/r/t/C"},
         {"/r/t/A/a.m2p"},
         {},
         {},
         {"/r/t", "/r/t/A", "/r/t/A/B.x", "/r/t/C"}},
        {"folder that rmdir refuses", {"/r/t", "/r/t/A"}, {}, {}, {"/r/t/A"}, {"/r/t", "/r/t/A"}},
        {"folder holding a mount point stays whole",
         {"/r/t", "/r/t/A"},
         {"/r/t/x.m2p", "/r/t/A/a.m2p", "/r/t/A/M/other.m2p"},
         {},
         {},
         {"/r/t", "/r/t/x.m2p", "/r/t/A", "/r/t/A/a.m2p", "/r/t/A/M", "/r/t/A/M/other.m2p"},
         {"/r/t/A/M"}},
        {"mount point in the folder's place is never entered",
         {},
         {"/r/t/x.m2p"},
         {},
         {},
         {"/r/t", "/r/t/x.m2p"},
         {"/r/t"}},
    };
    for (const WalkCase& c : cases) {
        test::MemoryTree tree;
        tree.addFolder("/r");
        for (const std::string& folder : c.folders) tree.addFolder(folder);
        for (const std::string& file : c.files) tree.addFile(file);
        for (const std::string& file : c.readOnlyFiles) tree.addFile(file, true);
        for (const std::string& folder : c.pinnedFolders) tree.pinFolder(folder);
        for (const std::string& folder : c.mountPoints) tree.addMountPoint(folder);
        // The result is true exactly when nothing is left, which includes a folder that was
        // missing from the start.
        EXPECT_EQ(RemoveRecordingFolder(*tree.openFolder("/r/"), "t"), c.left.empty()) << c.what;
        for (const std::string& path : c.left) EXPECT_TRUE(tree.has(path)) << c.what << " " << path;
        for (const std::string& file : c.files) {
            const bool kept = std::find(c.left.begin(), c.left.end(), file) != c.left.end();
            // A listed file that is not in left must be gone, so a removal that gives up too early
            // fails as surely as one that deletes too much.
            EXPECT_EQ(tree.has(file), kept) << c.what << " " << file;
        }
        if (c.left.empty()) {
            EXPECT_FALSE(tree.has("/r/t")) << c.what;
        }
        // Bounds a walk that would keep returning to a folder it cannot remove.
        EXPECT_LT(tree.searches().size(), 40U) << c.what;
    }
}

TEST(DeleteMatchingFilesTest, DeletesWhatTheWildcardNamesAndLeavesFolders) {
    test::MemoryTree tree;
    tree.addFolder("/r");
    tree.addFile("/r/a.m2p");
    tree.addFile("/r/b.txt");
    tree.addFolder("/r/sub.m2p");
    DeleteMatchingFiles(*tree.openFolder("/r/"), "*.m2p");
    EXPECT_THAT(tree.deletedFiles(), ElementsAre("/r/a.m2p"));
    // The folder's name matches the wildcard too, but only files are deleted.
    EXPECT_TRUE(tree.has("/r/sub.m2p"));
    EXPECT_THAT(tree.removedFolders(), IsEmpty());
}

}  // namespace
}  // namespace tolvane
