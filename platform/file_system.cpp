// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/errors.h"
#include "platform/file_error_texts.h"
#include "platform/file_replacement.h"
#include "platform/open_folder.h"
#include "platform/path_text.h"
#include "platform/posix_output_file.h"

namespace tolvane {

namespace {

using namespace file_error;

// Opens without blocking, so a pipe without a writer or a device cannot freeze the program,
// and refuses whatever is not a regular file before a byte moves; the file then reads and
// writes blocking as usual.
// A name is opened in directory (a descriptor); without one, path is opened.
int openRegularFile(const std::string& path, int flags, const char* action,
                    int directory = AT_FDCWD, const char* name = nullptr) {
    int opened = -1;
    do {
        opened = ::openat(directory, name != nullptr ? name : path.c_str(),
                          flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (opened < 0 && errno == EINTR);
    // A socket, or a pipe opened for writing that nobody reads, cannot be opened at all.
    if (opened < 0 && errno == ENXIO) throw IoError(path, action, kNotRegular);
    if (opened < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0) {
        throw IoError(path, action, kIsLink);
    }
    if (opened < 0) throwIoError(path, action, errno);
    Descriptor descriptor(opened);
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0) throwIoError(path, action, errno);
    if (!S_ISREG(status.st_mode)) throw IoError(path, action, kNotRegular);
    // The status flags are those just asked for (F_SETFL ignores the access and creation ones),
    // so one call suffices: a listing opens tens of thousands of files.
    if (fcntl(descriptor.get(), F_SETFL, flags) != 0) throwIoError(path, action, errno);
    return descriptor.release();
}

std::size_t readSome(int descriptor, const std::string& path, std::span<std::byte> buffer) {
    while (true) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) throwIoError(path, kCannotRead, errno);
    }
}

void writeAll(int descriptor, const std::string& path, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throwIoError(path, kCannotWrite, errno);
        if (count == 0) throwIoError(path, kCannotWrite, ENOSPC);
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

class PosixInputFile final : public InputFile {
public:
    PosixInputFile(std::string path, int descriptor)
        : m_path(std::move(path)), m_descriptor(descriptor) {}

    std::size_t read(std::span<std::byte> buffer) override {
        return readSome(m_descriptor.get(), m_path, buffer);
    }
    int descriptor() const override { return m_descriptor.get(); }

    std::uint64_t sizeHint() const override {
        struct stat status {};
        if (fstat(m_descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
        return static_cast<std::uint64_t>(status.st_size);
    }

private:
    std::string m_path;
    Descriptor m_descriptor;
};

// In-kernel copies fail for good across some file systems and file kinds; then stop trying.
bool copyRangeUnsupported(int error) {
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP ||
           error == EBADF;
}

class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(std::string path, int descriptor)
        : m_path(std::move(path)), m_descriptor(descriptor) {}

    void write(std::span<const std::byte> bytes) override {
        writeAll(m_descriptor.get(), m_path, bytes);
    }

    std::size_t copyFrom(InputFile& source, std::size_t count,
                         std::span<std::byte> buffer) override {
        RangeCopy range;
        if (m_copyRange && source.descriptor() >= 0) range = copyRange(source.descriptor(), count);
        // Whatever the kernel did not copy goes through the buffer, whose read and write name
        // the file at fault when they fail.
        if (range.copied < count && !range.atEnd) {
            range.copied += OutputFile::copyFrom(source, count - range.copied, buffer);
        }
        return range.copied;
    }

    ~PosixOutputFile() override { giveBackReservation(); }
    PosixOutputFile(const PosixOutputFile&) = delete;
    PosixOutputFile& operator=(const PosixOutputFile&) = delete;

    void reserve(std::uint64_t bytes) override {
        const off_t end = lseek(m_descriptor.get(), 0, SEEK_CUR);
        if (end < 0 || bytes == 0) return;
        if (fallocate(m_descriptor.get(), FALLOC_FL_KEEP_SIZE, end, static_cast<off_t>(bytes)) ==
            0) {
            m_reserved = true;
        }
    }

    void close() override {
        giveBackReservation();
        if (const int error = m_descriptor.close(); error != 0) {
            throwIoError(m_path, kCannotClose, error);
        }
    }

private:
    // Room reserved past the end stays allocated after closing unless the file is cut to its
    // own size; a cancelled export would otherwise hold disk space it never used.
    void giveBackReservation() {
        if (!m_reserved) return;
        m_reserved = false;
        const off_t end = lseek(m_descriptor.get(), 0, SEEK_CUR);
        // A failed cut leaves only the unused room behind; the written data is whole.
        if (end >= 0 && ftruncate(m_descriptor.get(), end) != 0) return;
    }

    struct RangeCopy {
        std::size_t copied = 0;
        bool atEnd = false;
    };

    // Copies until count or the source's end; stops early on an error and leaves the rest to
    // the buffered copy.
    RangeCopy copyRange(int input, std::size_t count) {
        RangeCopy range;
        while (range.copied < count) {
            const ssize_t result = copy_file_range(input, nullptr, m_descriptor.get(), nullptr,
                                                   count - range.copied, 0);
            if (result == 0) {
                range.atEnd = true;
                break;
            }
            if (result < 0) {
                if (errno == EINTR) continue;
                if (copyRangeUnsupported(errno)) m_copyRange = false;
                break;
            }
            range.copied += static_cast<std::size_t>(result);
        }
        return range;
    }

    std::string m_path;
    Descriptor m_descriptor;
    bool m_copyRange = true;
    bool m_reserved = false;
};

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Makes the temporary beside path; it removes itself unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& path) : m_path(path) {
        std::string pattern = temporaryPattern(path);
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor < 0) throwIoError(path, kCannotCreate, errno);
        m_descriptor = std::make_unique<Descriptor>(descriptor);
        m_temporaryPath = name.data();
    }
    ~TemporaryFile() {
        if (!m_kept) ::unlink(m_temporaryPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(const std::string& content) {
        takeModeOfReplacedFile();
        writeAll(m_descriptor->get(), m_path, bytesOf(content));
        if (fsync(m_descriptor->get()) != 0) fail(kCannotWrite);
        if (const int error = m_descriptor->close(); error != 0) {
            throwIoError(m_path, kCannotClose, error);
        }
    }

    void renameOver() {
        if (::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) fail(kCannotWrite);
        m_kept = true;
    }

private:
    [[noreturn]] void fail(const char* action) const { throwIoError(m_path, action, errno); }

    // mkstemp makes the file private: it gets the mode (and, where allowed, the owner) of the
    // file it replaces, or the usual mode for a new one.
    void takeModeOfReplacedFile() {
        struct stat replaced {};
        const int descriptor = m_descriptor->get();
        if (::stat(m_path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
            [[maybe_unused]] const int owned = fchown(descriptor, replaced.st_uid, replaced.st_gid);
            if (fchmod(descriptor, replaced.st_mode & 07777) != 0) fail(kCannotWrite);
        } else if (fchmod(descriptor, 0666 & ~currentUmask()) != 0) {
            fail(kCannotWrite);
        }
    }

    std::string m_path;
    std::string m_temporaryPath;
    std::unique_ptr<Descriptor> m_descriptor;
    bool m_kept = false;
};

void syncDirectoryOf(const std::string& path) {
    const std::string directory = directoryPart(path);
    const int descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    ::close(descriptor);
}

// A directory known by its path alone.
class PathDirectory final : public OpenDirectory {
public:
    explicit PathDirectory(std::string path) : m_path(std::move(path)) {}
    [[nodiscard]] const std::string& path() const override { return m_path; }

private:
    std::string m_path;
};

// A directory held by a descriptor, or by its path alone when it could not be opened.
class PosixDirectory final : public OpenDirectory {
public:
    explicit PosixDirectory(std::string path)
        : m_path(std::move(path)),
          m_descriptor(
              ::open(m_path.empty() ? "." : m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    [[nodiscard]] const std::string& path() const override { return m_path; }
    [[nodiscard]] int descriptor() const { return m_descriptor.get(); }

private:
    std::string m_path;
    Descriptor m_descriptor;
};

}  // namespace

std::size_t OutputFile::copyFrom(InputFile& source, std::size_t count,
                                 std::span<std::byte> buffer) {
    std::size_t copied = 0;
    while (copied < count && !buffer.empty()) {
        const std::size_t wanted = std::min(count - copied, buffer.size());
        const std::size_t got = source.read(buffer.first(wanted));
        if (got == 0) break;
        write(buffer.first(got));
        copied += got;
    }
    return copied;
}

std::unique_ptr<OpenDirectory> FileSystem::openDirectory(const std::string& dir) const {
    return std::make_unique<PathDirectory>(dir);
}

std::unique_ptr<InputFile> FileSystem::openInDirectory(const OpenDirectory& dir,
                                                       const std::string& name) const {
    return openForReading(dir.path() + name);
}

std::unique_ptr<OpenDirectory> PosixFileSystem::openDirectory(const std::string& dir) const {
    return std::make_unique<PosixDirectory>(dir);
}

std::unique_ptr<InputFile> PosixFileSystem::openInDirectory(const OpenDirectory& dir,
                                                            const std::string& name) const {
    std::string path = dir.path() + name;
    const auto* held = dynamic_cast<const PosixDirectory*>(&dir);
    if (held == nullptr || held->descriptor() < 0) return openForReading(path);
    const int descriptor =
        openRegularFile(path, O_RDONLY, kCannotOpen, held->descriptor(), name.c_str());
    return std::make_unique<PosixInputFile>(std::move(path), descriptor);
}

std::unique_ptr<InputFile> PosixFileSystem::openForReading(const std::string& path) const {
    return std::make_unique<PosixInputFile>(path, openRegularFile(path, O_RDONLY, kCannotOpen));
}

std::unique_ptr<OutputFile> makePosixOutputFile(std::string path, int descriptor) {
    return std::make_unique<PosixOutputFile>(std::move(path), descriptor);
}

std::unique_ptr<OutputFile> PosixFileSystem::createForWriting(const std::string& path) const {
    return makePosixOutputFile(
        path, openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, kCannotCreate));
}

std::string PosixFileSystem::readWholeFile(const std::string& path) const {
    const Descriptor descriptor(openRegularFile(path, O_RDONLY, kCannotOpen));
    std::string content;
    std::vector<std::byte> buffer(64 * 1024);
    while (const std::size_t count = readSome(descriptor.get(), path, buffer)) {
        content.append(reinterpret_cast<const char*>(buffer.data()), count);
    }
    return content;
}

void PosixFileSystem::replaceFile(const std::string& path, const std::string& content) const {
    // A file that is a link stays one: the file it leads to is replaced.
    const std::string target = linkTarget(path);
    TemporaryFile temporary(target);
    temporary.write(content);
    temporary.renameOver();
    syncDirectoryOf(target);
    removeStaleTemporaries(target);
}

bool PosixFileSystem::deleteFile(const std::string& path) const {
    return deleteFileAt(AT_FDCWD, path.c_str());
}

bool PosixFileSystem::removeDirectory(const std::string& path) const {
    return ::rmdir(path.c_str()) == 0;
}

std::unique_ptr<OpenFolder> PosixFileSystem::openFolder(const std::string& path) const {
    return openPosixFolder(path);
}

bool PosixFileSystem::exists(const std::string& path) const {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::uint64_t PosixFileSystem::fileSize(const std::string& path) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

bool PosixFileSystem::identify(const std::string& path, FileIdentity& identity) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

EntryKind PosixFileSystem::entryKind(const std::string& path) const {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &status) !=
        0) {
        return EntryKind::Missing;
    }
    if (S_ISLNK(status.stx_mode)) return EntryKind::Link;
    if (!S_ISDIR(status.stx_mode)) return EntryKind::Other;
    // The mount-root attribute also catches a bind mount from the same file system; another
    // device than the parent's catches what kernels without the attribute mount.
    if ((status.stx_attributes & status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return EntryKind::MountedFolder;
    }
    struct stat parent {};
    if (::stat((path + kPathSeparator + "..").c_str(), &parent) != 0) return EntryKind::Folder;
    const bool sameDevice = major(parent.st_dev) == status.stx_dev_major &&
                            minor(parent.st_dev) == status.stx_dev_minor;
    return sameDevice ? EntryKind::Folder : EntryKind::MountedFolder;
}

std::string PosixFileSystem::currentDirectory() const {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) throwIoError(".", kCannotOpen, errno);
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void PosixFileSystem::createDirectories(const std::string& path) const {
    for (std::size_t end = path.find(kPathSeparator, 1);;
         end = path.find(kPathSeparator, end + 1)) {
        const std::string folder = path.substr(0, end);
        if (!folder.empty() && mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            throwIoError(folder, "フォルダーを作成できません", errno);
        }
        if (end == std::string::npos) break;
    }
    if (entryKind(path) == EntryKind::Missing)
        throwIoError(path, "フォルダーを作成できません", ENOENT);
}

}  // namespace tolvane
