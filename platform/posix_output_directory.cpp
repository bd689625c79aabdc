// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// The output directory of PosixFileSystem. A file is written unnamed (O_TMPFILE) where the file
// system has that and the unnamed file can be linked in, so a kill leaves nothing at all; else
// under a hidden unique name, which a later write into the directory removes once stale. Every
// call is relative to the directory's descriptor.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include "platform/descriptor.h"
#include "platform/errors.h"
#include "platform/file_error_texts.h"
#include "platform/file_replacement.h"
#include "platform/output_directory.h"
#include "platform/posix_output_file.h"

namespace tolvane {

namespace {

using namespace file_error;

// The temporaries' names; removeStaleTemporariesIn knows them by it and six letters after.
constexpr const char* kHiddenPrefix = ".tolvane-export-";
constexpr int kNameAttempts = 100;

std::string hiddenName() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = kHiddenPrefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    return name;
}

FileIdentity identityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// How an unnamed file gets a name. Through its own descriptor (AT_EMPTY_PATH) needs a right
// that root has and, since Linux 6.10, the file's creator; through /proc it fails across the
// mounts of some containers. The first that works for a directory is used there.
enum class Linking { OwnDescriptor, ProcPath };

int linkUnnamed(int file, Linking how, int directory, const std::string& name) {
    int result = -1;
    if (how == Linking::OwnDescriptor) {
        result = ::linkat(file, "", directory, name.c_str(), AT_EMPTY_PATH);
    } else {
        const std::string proc = "/proc/self/fd/" + std::to_string(file);
        result = ::linkat(AT_FDCWD, proc.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW);
    }
    return result == 0 ? 0 : errno;
}

// Links the unnamed file under a fresh hidden name; returns it, or "" with errno set.
std::string linkUnderHiddenName(int file, Linking how, int directory) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = hiddenName();
        const int error = linkUnnamed(file, how, directory, name);
        if (error == 0) return name;
        errno = error;
        if (error != EEXIST) return {};
    }
    return {};
}

// The way an unnamed file gets a name in directory, tried on an empty one of its own: a file
// once linked and unlinked again can never be linked anew. (A kill between the two leaves an
// empty hidden file, which goes as a stale one.) None where the file system has no unnamed files
// or neither way serves.
std::optional<Linking> unnamedLinking(int directory) {
    const Descriptor probe(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (probe.get() < 0) return std::nullopt;
    for (const Linking how : {Linking::OwnDescriptor, Linking::ProcPath}) {
        const std::string name = linkUnderHiddenName(probe.get(), how, directory);
        if (name.empty()) continue;
        ::unlinkat(directory, name.c_str(), 0);
        return how;
    }
    return std::nullopt;
}

// What the file is written as until it is given its name.
struct Unnamed {
    Descriptor link;  // a second descriptor of the file, which keeps it until it is linked
    Linking how;
};
struct Hidden {
    std::string name;
};

class PosixPendingFile final : public PendingOutputFile {
public:
    PosixPendingFile(std::string path, Descriptor directory, std::string name, int data,
                     std::variant<Unnamed, Hidden> temporary)
        : m_path(std::move(path)),
          m_directory(std::move(directory)),
          m_name(std::move(name)),
          m_output(makePosixOutputFile(m_path, data)),
          m_temporary(std::move(temporary)) {}
    ~PosixPendingFile() override {
        m_output.reset();
        if (const auto* hidden = std::get_if<Hidden>(&m_temporary); hidden && !m_placed) {
            ::unlinkat(m_directory.get(), hidden->name.c_str(), 0);
        }
    }
    PosixPendingFile(const PosixPendingFile&) = delete;
    PosixPendingFile& operator=(const PosixPendingFile&) = delete;

    void write(std::span<const std::byte> bytes) override { m_output->write(bytes); }
    std::size_t copyFrom(InputFile& source, std::size_t count,
                         std::span<std::byte> buffer) override {
        return m_output->copyFrom(source, count, buffer);
    }
    void reserve(std::uint64_t bytes) override { m_output->reserve(bytes); }

    void close() override {
        if (m_closed) return;
        m_closed = true;
        m_output->close();
    }

    void replaceExisting() override {
        close();
        std::string temporaryName;
        if (auto* unnamed = std::get_if<Unnamed>(&m_temporary)) {
            // A link cannot replace; the new name is first a hidden one, renamed over the old.
            temporaryName = linkUnderHiddenName(unnamed->link.get(), unnamed->how, dir());
            if (temporaryName.empty()) fail();
            m_temporary = Hidden{temporaryName};
        } else {
            temporaryName = std::get<Hidden>(m_temporary).name;
        }
        if (::renameat(dir(), temporaryName.c_str(), dir(), m_name.c_str()) != 0) fail();
        m_placed = true;
        removeStaleTemporariesIn(dir(), kHiddenPrefix);
    }

    bool placeUnlessTaken() override {
        close();
        int error = 0;
        if (auto* unnamed = std::get_if<Unnamed>(&m_temporary)) {
            error = linkUnnamed(unnamed->link.get(), unnamed->how, dir(), m_name);
        } else {
            error = renameUnlessTaken(std::get<Hidden>(m_temporary).name);
        }
        if (error == EEXIST) return false;
        if (error != 0) fail(error);
        m_placed = true;
        removeStaleTemporariesIn(dir(), kHiddenPrefix);
        return true;
    }

private:
    [[nodiscard]] int dir() const { return m_directory.get(); }

    [[noreturn]] void fail(int error = errno) const { throwIoError(m_path, kCannotWrite, error); }

    // Returns 0 or the errno; EEXIST when something has the name.
    [[nodiscard]] int renameUnlessTaken(const std::string& temporaryName) const {
        if (::renameat2(dir(), temporaryName.c_str(), dir(), m_name.c_str(), RENAME_NOREPLACE) ==
            0) {
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system that cannot rename without replacing: looked at first, at the risk of a
        // file made in between.
        struct stat status {};
        if (::fstatat(dir(), m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
        return ::renameat(dir(), temporaryName.c_str(), dir(), m_name.c_str()) == 0 ? 0 : errno;
    }

    std::string m_path;
    Descriptor m_directory;
    std::string m_name;
    std::unique_ptr<OutputFile> m_output;
    std::variant<Unnamed, Hidden> m_temporary;
    bool m_closed = false;
    bool m_placed = false;
};

class PosixOutputDirectory final : public OutputDirectory {
public:
    explicit PosixOutputDirectory(std::string path)
        : m_path(std::move(path)),
          // Needs no right to read the directory, as writing into it needs none.
          m_descriptor(
              ::open(m_path.empty() ? "." : m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
        if (m_descriptor.get() < 0) throwIoError(m_path, kCannotOpenFolder, errno);
    }

    [[nodiscard]] const std::string& path() const override { return m_path; }

    [[nodiscard]] bool identify(FileIdentity& identity) const override {
        struct stat status {};
        if (::fstat(dir(), &status) != 0) return false;
        identity = identityOf(status);
        return true;
    }

    [[nodiscard]] bool identifyEntry(const std::string& name,
                                     FileIdentity& identity) const override {
        struct stat status {};
        if (::fstatat(dir(), name.c_str(), &status, 0) != 0) return false;
        identity = identityOf(status);
        return true;
    }

    [[nodiscard]] std::optional<std::uint64_t> freeSpace() const override {
        struct statvfs status {};
        // Some file systems (FUSE, network ones) report no blocks at all: they say nothing.
        if (::fstatvfs(dir(), &status) != 0 || status.f_blocks == 0) return std::nullopt;
        return static_cast<std::uint64_t>(status.f_bavail) *
               static_cast<std::uint64_t>(status.f_frsize);
    }

    [[nodiscard]] std::unique_ptr<PendingOutputFile> create(
        const std::string& name) const override {
        const std::string path = m_path + name;
        refuseWhatIsNoWritableFile(path, name);
        Descriptor held(::fcntl(dir(), F_DUPFD_CLOEXEC, 0));
        if (held.get() < 0) throwIoError(path, kCannotCreate, errno);
        if (const std::optional<Linking> how = unnamedLinking(dir())) {
            Descriptor unnamed(::openat(dir(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
            if (unnamed.get() < 0) throwIoError(path, kCannotCreate, errno);
            Descriptor link(::fcntl(unnamed.get(), F_DUPFD_CLOEXEC, 0));
            if (link.get() < 0) throwIoError(path, kCannotCreate, errno);
            return std::make_unique<PosixPendingFile>(
                path, std::move(held), name, unnamed.release(), Unnamed{std::move(link), *how});
        }
        Hidden hidden;
        const int data = openHidden(path, hidden.name);
        return std::make_unique<PosixPendingFile>(path, std::move(held), name, data,
                                                  std::move(hidden));
    }

private:
    [[nodiscard]] int dir() const { return m_descriptor.get(); }

    // What would have been opened for writing: a regular file that may be written, or nothing.
    void refuseWhatIsNoWritableFile(const std::string& path, const std::string& name) const {
        struct stat status {};
        if (::fstatat(dir(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return;
            throwIoError(path, kCannotCreate, errno);
        }
        if (S_ISLNK(status.st_mode)) throw IoError(path, kCannotCreate, kIsLink);
        if (!S_ISREG(status.st_mode)) throw IoError(path, kCannotCreate, kNotRegular);
        if (::faccessat(dir(), name.c_str(), W_OK, AT_EACCESS) != 0) {
            throwIoError(path, kCannotCreate, errno);
        }
    }

    // Opens a fresh hidden file and names it in name; throws IoError naming path.
    int openHidden(const std::string& path, std::string& name) const {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            name = hiddenName();
            const int opened = ::openat(dir(), name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (opened >= 0) return opened;
            if (errno != EEXIST) break;
        }
        throwIoError(path, kCannotCreate, errno);
    }

    std::string m_path;
    Descriptor m_descriptor;
};

}  // namespace

std::unique_ptr<OutputDirectory> PosixFileSystem::openOutputDirectory(
    const std::string& dir) const {
    return std::make_unique<PosixOutputDirectory>(dir);
}

}  // namespace tolvane
