// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/folder_naming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/folder_sharers.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "tests/catalogue/fixed_directory_search.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Checks how index files are tied to the folder they name: the first fifteen characters of the
// file name decide it, so several index files can share one folder. The tests use this one list of
// names, as plain entries for the grouping and through a fixed search for the lookup of sharers.
// It has three names for one folder, one name for another and one name too short to cut.
const std::vector<std::string> kNames = {"200501010000001.svi", "200501010000001 (backup).svi",
                                         "200501010000002.svi", "short.svi", "200501010000001.SVI"};

TEST(FolderNamingTest, IndexFilesAreGroupedByTheFirstFifteenCharactersOfTheirNames) {
    std::vector<DirectoryEntry> entries;
    for (const std::string& name : kNames) entries.push_back({name, attr::Archive});
    // Within a group the order of the listing is kept. "short.svi" has only nine characters, so
    // the whole name, extension included, becomes its key.
    EXPECT_THAT(indexFilesByFolder(entries),
                ElementsAre(Pair("200501010000001",
                                 ElementsAre("200501010000001.svi", "200501010000001 (backup).svi",
                                             "200501010000001.SVI")),
                            Pair("200501010000002", ElementsAre("200501010000002.svi")),
                            Pair("short.svi", ElementsAre("short.svi"))));
}

TEST(FolderNamingTest, OtherIndexFilesNamingTheSameFolderAreFoundInTheListedDirectory) {
    const test::FixedDirectorySearch search(kNames);
    FolderSharers sharing(search);
    // The file asked about is left out of its own answer, and "SVI" counts like "svi".
    EXPECT_THAT(sharing.others("/rec/", "200501010000001 (backup).svi"),
                ElementsAre("200501010000001.svi", "200501010000001.SVI"));
    EXPECT_EQ(search.wildcardPath(), "/rec/*.svi");
    EXPECT_EQ(search.mask(), attr::Everything);
    EXPECT_THAT(sharing.others("/rec/", "200501010000002.svi"), IsEmpty());
}

TEST(FolderNamingTest, AnIndexFileTheRunRemovedNoLongerSharesItsFolder) {
    const test::FixedDirectorySearch search(kNames);
    FolderSharers sharing(search);
    sharing.forget("/rec/", "200501010000001.svi");
    sharing.forget("/rec/", "200501010000001.SVI");
    EXPECT_THAT(sharing.others("/rec/", "200501010000001 (backup).svi"), IsEmpty());
    // The fixed search gives the same names for every directory, so this shows that a forgotten
    // name is forgotten for its own directory only.
    EXPECT_THAT(sharing.others("/other/", "200501010000001 (backup).svi"),
                ElementsAre("200501010000001.svi", "200501010000001.SVI"));
}

}  // namespace
}  // namespace tolvane
