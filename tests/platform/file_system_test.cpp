// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Drives PosixFileSystem against real files, folders, links, pipes and devices in a temporary
// directory. The fixture gives each test a directory of its own, so a listing of it can show
// whether a temporary was left behind. Content is written through a stream or replaceFile and read
// back through readWholeFile. Opening, creating and replacing report failure by an IoError that
// holds the path, while deleting, removing and identifying return false. bytesOf is only a view,
// so its string must live until the write returns.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    // The iterator promises no order, so a caller that expects several names has to sort them or
    // only count them.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Reads at most a few bytes per call and has no descriptor, as a test double would.
class TrickleInput final : public InputFile {
public:
    explicit TrickleInput(std::string content) : m_content(std::move(content)) {}
    std::size_t read(std::span<std::byte> buffer) override {
        // The buffer, the limit of three and the rest of the content each bound the count. Once
        // all is read the count is 0, which is how the reader learns of the end.
        const std::size_t count =
            std::min({buffer.size(), std::size_t{3}, m_content.size() - m_at});
        std::memcpy(buffer.data(), m_content.data() + m_at, count);
        m_at += count;
        return count;
    }

private:
    std::string m_content;
    // Offset of the next unread byte. It never passes the content's size, so the subtraction in
    // read() cannot wrap around.
    std::size_t m_at = 0;
};

class FileSystemTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
    PosixFileSystem m_files;
};

TEST_F(FileSystemTest, WritesAndReadsBack) {
    const std::string path = m_dir.file("out.bin");
    auto output = m_files.createForWriting(path);
    output->write(bytesOf("hello "));
    output->write(bytesOf(std::string(100000, 'x')));
    output->close();
    EXPECT_EQ(m_files.readWholeFile(path), "hello " + std::string(100000, 'x'));

    auto input = m_files.openForReading(path);
    std::vector<std::byte> buffer(4);
    // The file is far longer than the buffer, so the read has to fill all four bytes.
    EXPECT_EQ(input->read(buffer), 4u);
    EXPECT_EQ(static_cast<char>(buffer[0]), 'h');
}

TEST_F(FileSystemTest, ReservedRoomNeitherShowsInTheSizeNorOutlivesTheFile) {
    const std::string path = m_dir.file("out.bin");
    auto output = m_files.createForWriting(path);
    output->write(bytesOf("abc"));
    output->reserve(64U << 20);
    // This write must go on at offset 3, right behind "abc" and not behind the reserved 64 MiB; 3
    // + 3 bytes give the size of 6.
    output->write(bytesOf("def"));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The file is still open here, so the bytes must have reached the system without waiting for
    // close().
    EXPECT_EQ(status.st_size, 6);
    output->close();
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 6);
    // st_blocks counts units of 512 bytes. Less than 1 MiB in use shows that the unused part of
    // the 64 MiB was given back, which the size alone would not tell.
    EXPECT_LT(status.st_blocks * 512, 1 << 20);
    EXPECT_EQ(m_files.openForReading(path)->sizeHint(), 6u);
}

TEST_F(FileSystemTest, CreatingEmptiesAnOldFile) {
    const std::string path = m_dir.write("a", "old content");
    // Nothing is written before closing, so the creation itself must have emptied the file.
    m_files.createForWriting(path)->close();
    EXPECT_EQ(m_files.readWholeFile(path), "");
}

TEST_F(FileSystemTest, FailuresThrowNamingPath) {
    // The parent folder does not exist either, so even creating the file has to fail.
    const std::string missing = m_dir.file("missing/file");
    EXPECT_THROW((void)m_files.openForReading(missing), IoError);
    EXPECT_THROW((void)m_files.readWholeFile(missing), IoError);
    EXPECT_THROW((void)m_files.createForWriting(missing), IoError);
    try {
        (void)m_files.openForReading(missing);
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), missing);
        EXPECT_EQ(std::string(error.what()),
                  "ファイルを開けません '" + missing + "': No such file or directory");
    }
    // A directory is refused at opening, before anything is read.
    EXPECT_THROW((void)m_files.openForReading(m_dir.path()), IoError);
}

// A pipe without a writer would block an open or a read for good, a device reads without end;
// each is refused at once, naming the path, and nothing is created or read.
TEST_F(FileSystemTest, RefusesWhatIsNoRegularFileWithoutBlocking) {
    const std::string pipe = m_dir.file("x.svi");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Opening follows the link and finds nothing, hence the system's reason for a missing file
    // instead of the one for an irregular file.
    const std::string dangling = m_dir.file("dangling");
    std::filesystem::create_symlink(m_dir.file("nowhere"), dangling);
    const std::string notRegular = "通常のファイルではありません";
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& refused :
         {Case{pipe, notRegular}, Case{"/dev/zero", notRegular}, Case{m_dir.path(), notRegular},
          Case{dangling, "No such file or directory"}}) {
        SCOPED_TRACE(refused.path);
        // The unary plus turns each lambda without captures into a plain function pointer. Both
        // then share one type, which the braced list needs.
        for (const auto& open : {+[](const FileSystem&files, const std::string&path) {
                                     (void)files.openForReading(path);
                                 },
                                 +[](const FileSystem&files, const std::string&path) {
                                     (void)files.readWholeFile(path);
                                 }}) {
            try {
                open(m_files, refused.path);
                // ADD_FAILURE records the failure and goes on, so the remaining paths are still
                // tried; FAIL would leave the test.
                ADD_FAILURE() << "no throw";
            } catch (const IoError& error) {
                EXPECT_EQ(error.path(), refused.path);
                EXPECT_EQ(std::string(error.what()),
                          "ファイルを開けません '" + refused.path + "': " + refused.reason);
            }
        }
    }
}

TEST_F(FileSystemTest, CreatingRefusesPipesDevicesAndLinks) {
    const std::string pipe = m_dir.file("x.m2p");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string target = m_dir.write("target", "kept");
    const std::string link = m_dir.file("link.m2p");
    std::filesystem::create_symlink(target, link);
    for (const std::string& path : {pipe, link, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        try {
            (void)m_files.createForWriting(path);
            ADD_FAILURE() << "no throw";
        } catch (const IoError& error) {
            EXPECT_EQ(error.path(), path);
            // Only the front of the message is compared, which leaves the reason behind it open
            // for the three kinds of path.
            EXPECT_TRUE(std::string(error.what()).starts_with("ファイルを作成できません"));
        }
    }
    // Had the link been followed, creation would have emptied its target.
    EXPECT_EQ(m_files.readWholeFile(target), "kept");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(FileSystemTest, CopiesFromFilesAndFromDoubles) {
    // Much larger than the buffer of 4096 bytes, so a single copyFrom call has to go on past one
    // buffer's worth.
    const std::string content(300000, 'q');
    const std::string source = m_dir.write("source", content + "tail");
    std::vector<std::byte> buffer(4096);

    auto input = m_files.openForReading(source);
    auto output = m_files.createForWriting(m_dir.file("copy"));
    // The limit stops this copy just before "tail" and the input keeps its position. The next call
    // may take 1000 bytes but finds 4, and the one after returns 0 for the end.
    EXPECT_EQ(output->copyFrom(*input, content.size(), buffer), content.size());
    EXPECT_EQ(output->copyFrom(*input, 1000, buffer), 4u);
    EXPECT_EQ(output->copyFrom(*input, 1000, buffer), 0u);
    output->close();
    EXPECT_EQ(m_files.readWholeFile(m_dir.file("copy")), content + "tail");

    TrickleInput trickle("0123456789");
    auto second = m_files.createForWriting(m_dir.file("second"));
    // No single read yields 8 bytes, so the copy must repeat short reads, such as 3 + 3 + 2. It
    // must not take more than 8 from the input either, or the last two bytes would be missing from
    // the second call.
    EXPECT_EQ(second->copyFrom(trickle, 8, buffer), 8u);
    EXPECT_EQ(second->copyFrom(trickle, 8, buffer), 2u);
    second->close();
    EXPECT_EQ(m_files.readWholeFile(m_dir.file("second")), "0123456789");
}

// Such a copy cannot begin: the refusal comes at opening, before there is an input to hand to
// copyFrom.
TEST_F(FileSystemTest, CopyFromDirectoryThrows) {
    EXPECT_THROW((void)m_files.openForReading(m_dir.path()), IoError);
}

TEST_F(FileSystemTest, ReplaceWritesWholeNewContent) {
    const std::string path = m_dir.write("pelmo.env", "old\r\n");
    m_files.replaceFile(path, "new\r\nlines\r\n");
    EXPECT_EQ(m_files.readWholeFile(path), "new\r\nlines\r\n");
    // Replacing a file that does not exist yet simply creates it.
    m_files.replaceFile(m_dir.file("fresh.env"), "x");
    EXPECT_EQ(m_files.readWholeFile(m_dir.file("fresh.env")), "x");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask can only be read by setting another one, so it is put back at once; it holds for
    // the whole process.
    const mode_t mask = umask(0);
    umask(mask);
    // The replaced file has the mode of an ordinarily created one: with a mask of 022 that is
    // 0644. A temporary's private mode such as 0600 must not remain.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    // Just the two settings files; a forgotten temporary would be a third name.
    EXPECT_EQ(namesIn(m_dir.path()).size(), 2u);
}

TEST_F(FileSystemTest, FailedReplaceKeepsOldFileAndLeavesNoTemporary) {
    const std::string path = m_dir.write("pelmo.env", "old\r\n");
    // A file size limit makes the write fail even for root.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that replaceFile can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    rlimit small = previous;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // EXPECT and not ASSERT, since a return at this point would skip putting back the limit and
    // the handler.
    EXPECT_THROW(m_files.replaceFile(path, std::string(1000, 'n')), IoError);
    // The limit goes back before the handler, so no write meets the small limit while the signal
    // is deadly again. Both act on the whole process, later tests included.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(m_files.readWholeFile(path), "old\r\n");
    EXPECT_EQ(namesIn(m_dir.path()), std::vector<std::string>{"pelmo.env"});
}

TEST_F(FileSystemTest, FailedRenameLeavesNoTemporary) {
    // A rename cannot put a file in the place of a directory, so the replacement has to fail
    // although the content itself could be written.
    const std::string folder = m_dir.makeFolder("taken");
    m_dir.write("taken/inside", "x");
    try {
        m_files.replaceFile(folder, "content");
        FAIL() << "no throw";
    } catch (const IoError& error) {
        // The error names the path the caller gave, not that of a temporary.
        EXPECT_EQ(error.path(), folder);
    }
    EXPECT_EQ(namesIn(m_dir.path()), std::vector<std::string>{"taken"});
}

// A write killed midway leaves its temporary; the next write that succeeds removes those of
// its own pattern that are old, and nothing else.
TEST_F(FileSystemTest, ReplaceRemovesStaleTemporariesOfItsOwnPatternOnly) {
    const std::string path = m_dir.write("pelmo.env", "old\r\n");
    // Moves both the access and the modification time back by the given seconds. Without
    // AT_SYMLINK_NOFOLLOW, ageing the link below would change the settings file it leads to
    // instead.
    const auto age = [](const std::string& file, int seconds) {
        const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
    };
    // The one file to go: the settings file's name, the mark and exactly six characters, and an
    // hour old.
    age(m_dir.write("pelmo.env.tolvane-AbC123", "stale"), 3600);
    // The name fits, but at ten seconds of age it may belong to a write that is still running.
    age(m_dir.write("pelmo.env.tolvane-Fresh1", "another write's own"), 10);
    age(m_dir.write("pelmo.env.backup", "the user's"), 3600);
    // Seven characters follow the dash where the pattern has six.
    age(m_dir.write("pelmo.env.tolvane-AbC1234", "not our pattern"), 3600);
    age(m_dir.write("pelmoDlg.env.tolvane-AbC123", "another file's"), 3600);
    // Name and age of this link fit the pattern, yet it must stay, and so must the settings file
    // behind it.
    std::filesystem::create_symlink(path, m_dir.file("pelmo.env.tolvane-Link12"));
    age(m_dir.file("pelmo.env.tolvane-Link12"), 3600);

    m_files.replaceFile(path, "new\r\n");

    // Sorted by bytes, so '.' comes before 'D' and "pelmoDlg.env" goes last in the expected list.
    std::vector<std::string> names = namesIn(m_dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "pelmo.env", "pelmo.env.backup", "pelmo.env.tolvane-AbC1234",
                         "pelmo.env.tolvane-Fresh1", "pelmo.env.tolvane-Link12",
                         "pelmoDlg.env.tolvane-AbC123"}));
}

// A settings file kept elsewhere through a link stays a link: its target is written, with the
// target's mode.
TEST_F(FileSystemTest, ReplaceWritesThroughALinkKeepingTheMode) {
    const std::string target = m_dir.write("real/settings.env", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string link = m_dir.file("pelmo.env");
    // The link's text is relative and so counts from the folder that holds the link, not from the
    // working directory.
    std::filesystem::create_symlink("real/settings.env", link);
    const std::string second = m_dir.file("second.env");
    // Makes a chain of two links, second.env to pelmo.env to real/settings.env; both links must
    // survive and only the end of the chain is written.
    std::filesystem::create_symlink(link, second);

    m_files.replaceFile(second, "new");

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(second));
    EXPECT_EQ(m_files.readWholeFile(target), "new");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // 0640 is not what a usual mask such as 022 leaves of 0666, so the mode must have been taken
    // from the old target.
    EXPECT_EQ(status.st_mode & 0777, 0640U);

    // A link to a file not made yet: the file is made where the link leads.
    std::filesystem::create_symlink("real/later.env", m_dir.file("dangling.env"));
    m_files.replaceFile(m_dir.file("dangling.env"), "first");
    EXPECT_EQ(m_files.readWholeFile(m_dir.file("real/later.env")), "first");
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.file("dangling.env")));
}

TEST_F(FileSystemTest, ReplaceInMissingDirectoryThrows) {
    // The missing folder is not created on the way.
    EXPECT_THROW(m_files.replaceFile(m_dir.file("absent/x.env"), "x"), IoError);
}

TEST_F(FileSystemTest, DeletesOnlyWritableFilesAndLinks) {
    const std::string plain = m_dir.write("plain", "x");
    const std::string readOnly = m_dir.write("readonly", "x");
    // Unlinking depends on the folder's permissions and not on the file's, so the refusal below
    // has to come from a check in deleteFile.
    chmod(readOnly.c_str(), 0444);
    const std::string folder = m_dir.makeFolder("folder");
    std::filesystem::create_symlink(readOnly, m_dir.file("link"));

    EXPECT_TRUE(m_files.deleteFile(plain));
    EXPECT_FALSE(m_files.exists(plain));
    EXPECT_FALSE(m_files.deleteFile(readOnly));
    EXPECT_TRUE(m_files.exists(readOnly));
    EXPECT_FALSE(m_files.deleteFile(folder));
    EXPECT_FALSE(m_files.deleteFile(m_dir.file("missing")));
    // For a link the mode of its target does not count: the link goes, and the read-only file
    // behind it stays.
    EXPECT_TRUE(m_files.deleteFile(m_dir.file("link")));
    EXPECT_TRUE(m_files.exists(readOnly));
}

TEST_F(FileSystemTest, RemovesOnlyEmptyDirectories) {
    const std::string full = m_dir.makeFolder("full");
    m_dir.write("full/a", "x");
    const std::string empty = m_dir.makeFolder("empty");
    std::filesystem::create_directory_symlink(empty, m_dir.file("link"));
    EXPECT_FALSE(m_files.removeDirectory(full));
    // The link leads to an empty folder, which alone could be removed; the link itself is no
    // directory and is refused.
    EXPECT_FALSE(m_files.removeDirectory(m_dir.file("link")));
    EXPECT_TRUE(m_files.removeDirectory(empty));
    EXPECT_FALSE(m_files.exists(empty));
    EXPECT_FALSE(m_files.removeDirectory(m_dir.file("missing")));
}

TEST_F(FileSystemTest, IdentifiesFilesThroughLinks) {
    const std::string a = m_dir.write("a", "x");
    // The same content as the first file, so equal bytes cannot pass for the same file.
    const std::string b = m_dir.write("b", "x");
    std::filesystem::create_symlink(a, m_dir.file("l"));
    FileIdentity identityA;
    FileIdentity identityB;
    FileIdentity identityLink;
    ASSERT_TRUE(m_files.identify(a, identityA));
    ASSERT_TRUE(m_files.identify(b, identityB));
    ASSERT_TRUE(m_files.identify(m_dir.file("l"), identityLink));
    EXPECT_EQ(identityA, identityLink);
    EXPECT_NE(identityA, identityB);
    EXPECT_FALSE(m_files.identify(m_dir.file("missing"), identityA));
}

TEST_F(FileSystemTest, TellsWhatAPathNamesWithoutFollowingALink) {
    const std::string folder = m_dir.makeFolder("folder");
    const std::string file = m_dir.write("file", "x");
    const std::string pipe = m_dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_directory_symlink(folder, m_dir.file("link"));
    // A trailing slash must not change the answer for a folder. /proc stands for a folder that is
    // a mount point, as it is on Linux.
    const std::pair<std::string, EntryKind> cases[] = {
        {folder, EntryKind::Folder},
        {folder + "/", EntryKind::Folder},
        {file, EntryKind::Other},
        {pipe, EntryKind::Other},
        {m_dir.file("link"), EntryKind::Link},
        {m_dir.file("missing"), EntryKind::Missing},
        {"/proc", EntryKind::MountedFolder},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(m_files.entryKind(path), kind) << path;
    }
}

TEST_F(FileSystemTest, CurrentDirectoryHasNoTrailingSeparator) {
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(m_dir.path());
    const std::string current = m_files.currentDirectory();
    std::filesystem::current_path(previous);
    // Both sides are resolved first, because the temporary directory's path may itself lead
    // through a link.
    EXPECT_EQ(std::filesystem::canonical(current), std::filesystem::canonical(m_dir.path()));
    EXPECT_NE(current.back(), '/');
}

}  // namespace
}  // namespace tolvane
