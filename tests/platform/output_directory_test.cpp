// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/output_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Covers writing a file into an output directory in two stages: create() gives a pending file that
// takes bytes without showing in the directory, and placing it gives it its name.
// replaceExisting() takes the name over from an earlier file, placeUnlessTaken() yields to one,
// and a pending file dropped without either leaves no trace. The tests judge the result from
// outside, by listing the directory and reading files back by path.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

class OutputDirectoryTest : public ::testing::Test {
protected:
    // Directory iteration has no set order, so the names are sorted for comparison. Dot files are
    // listed as well, so a temporary left behind would show up here.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir.file("out"))) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    [[nodiscard]] std::string content(const std::string& name) const {
        return m_files.readWholeFile(m_dir.file("out/" + name));
    }
    // The file comes back written but neither closed nor placed; letting go of the pointer
    // discards it.
    [[nodiscard]] std::unique_ptr<PendingOutputFile> pending(const std::string& name,
                                                             const std::string& text) const {
        auto file = m_directory->create(name);
        file->write(bytesOf(text));
        return file;
    }

    // The order of these members matters: the temporary directory must exist before out is made in
    // it, and out before it is opened. Destruction runs the other way, so the handle goes before
    // the tree.
    test::TempDir m_dir;
    PosixFileSystem m_files;
    std::string m_out = m_dir.makeFolder("out") + "/";
    std::unique_ptr<OutputDirectory> m_directory = m_files.openOutputDirectory(m_out);
};

TEST_F(OutputDirectoryTest, FileHasNoNameUntilPlacedAndThenTheUsualMode) {
    auto file = pending("a.m2p", "new");
    EXPECT_TRUE(names().empty());
    file->replaceExisting();
    EXPECT_EQ(names(), std::vector<std::string>{"a.m2p"});
    EXPECT_EQ(content("a.m2p"), "new");
    struct stat status {};
    ASSERT_EQ(::stat(m_dir.file("out/a.m2p").c_str(), &status), 0);
    // The mask can be read only by setting it, so the second call puts it back. With a mask of 022
    // the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(OutputDirectoryTest, ReplacesOrGivesWayToAFileOfItsName) {
    m_dir.write("out/a.m2p", "earlier");
    auto placed = pending("a.m2p", "new");
    // Two pending files may share a name; which one gets it is settled only on placing.
    auto givingWay = pending("a.m2p", "partial");
    EXPECT_FALSE(givingWay->placeUnlessTaken());
    EXPECT_EQ(content("a.m2p"), "earlier");
    placed->replaceExisting();
    EXPECT_EQ(content("a.m2p"), "new");
    // A name free by the end is taken.
    auto partial = pending("b.m2p", "partial");
    EXPECT_TRUE(partial->placeUnlessTaken());
    EXPECT_EQ(content("b.m2p"), "partial");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.m2p", "b.m2p"}));
}

TEST_F(OutputDirectoryTest, FileDroppedUnplacedLeavesNothing) {
    m_dir.write("out/a.m2p", "earlier");
    {
        auto file = pending("a.m2p", "new");
        file->close();
    }
    EXPECT_EQ(names(), std::vector<std::string>{"a.m2p"});
    EXPECT_EQ(content("a.m2p"), "earlier");
}

// What the name holds when it is no regular file is never replaced: a link (whose target stays
// as it is), a pipe, a folder.
TEST_F(OutputDirectoryTest, RefusesANameHeldByALinkPipeOrFolder) {
    const std::string target = m_dir.write("target", "kept");
    fs::create_symlink(target, m_dir.file("out/link.m2p"));
    ASSERT_EQ(::mkfifo(m_dir.file("out/pipe.m2p").c_str(), 0644), 0);
    m_dir.makeFolder("out/folder.m2p");
    const std::vector<std::string> before = names();
    for (const std::string name : {"link.m2p", "pipe.m2p", "folder.m2p"}) {
        // The refusal comes from create() itself, before a byte is written.
        try {
            (void)m_directory->create(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const IoError& error) {
            EXPECT_EQ(error.path(), m_out + name);
            EXPECT_TRUE(std::string(error.what()).starts_with("ファイルを作成できません"));
        }
    }
    // An equal listing shows both that the three entries are still there and that the refused
    // calls left no temporary.
    EXPECT_EQ(names(), before);
    EXPECT_EQ(m_files.readWholeFile(target), "kept");
}

TEST_F(OutputDirectoryTest, StaleTemporariesOfItsPatternGoOnceAFileIsPlaced) {
    const auto stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".tolvane-export-Ab12Cd", ".tolvane-export-Ef34Gh", ".keep"}) {
        m_dir.write(std::string("out/") + name, "left");
        // Writing sets the time to now, so it is moved back afterwards. .keep is just as old but
        // has another name, and Fresh1 has the pattern but is new: both stay.
        fs::last_write_time(m_dir.file(std::string("out/") + name), stale);
    }
    m_dir.write("out/.tolvane-export-Fresh1", "another run's");
    pending("a.m2p", "new")->replaceExisting();
    EXPECT_EQ(names(), (std::vector<std::string>{".keep", ".tolvane-export-Fresh1", "a.m2p"}));
}

TEST_F(OutputDirectoryTest, TellsItsFreeSpaceAndAMissingDirectoryIsAnError) {
    const std::optional<std::uint64_t> free = m_directory->freeSpace();
    // Reading an empty optional is undefined, so the test stops here if there is no value.
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0U);
    try {
        (void)m_files.openOutputDirectory(m_dir.file("missing/"));
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), m_dir.file("missing/"));
    }
}

}  // namespace
}  // namespace tolvane
