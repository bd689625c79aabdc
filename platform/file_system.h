// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tolvane {

class OpenFolder;

// A file opened for reading. Closing happens on destruction; errors throw IoError.
class InputFile {
public:
    virtual ~InputFile() = default;

    // Reads up to buffer.size() bytes; returns the count read, 0 at the end.
    [[nodiscard]] virtual std::size_t read(std::span<std::byte> buffer) = 0;

    // The descriptor for in-kernel copies, or -1 where there is none.
    [[nodiscard]] virtual int descriptor() const { return -1; }

    // The file's size where it is known, else 0; only a hint.
    [[nodiscard]] virtual std::uint64_t sizeHint() const { return 0; }
};

// A file created (or emptied) for writing. Writes are complete or throw IoError.
class OutputFile {
public:
    virtual ~OutputFile() = default;

    // Writes all of bytes, retrying partial writes; throws IoError when a write fails.
    virtual void write(std::span<const std::byte> bytes) = 0;

    // Copies up to count bytes from source, through buffer where no in-kernel copy is possible;
    // returns the count copied, 0 at the source's end. Throws IoError on a failing read or write.
    [[nodiscard]] virtual std::size_t copyFrom(InputFile& source, std::size_t count,
                                               std::span<std::byte> buffer);

    // Asks for room for bytes more beyond what is written, without changing the file's size, so
    // that a long copy is laid out in few pieces; only a hint, never an error. Room left unused
    // is given back when the file closes.
    virtual void reserve(std::uint64_t bytes) { static_cast<void>(bytes); }

    // Flushes and closes; throws IoError when that fails. The destructor closes silently.
    virtual void close() = 0;
};

// Identifies a file on its device, to tell whether two paths name one file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a path names, a link at the path itself not followed.
enum class EntryKind {
    Missing,
    Folder,
    MountedFolder,  // the root of a mounted file system, a bind mount of one folder included
    Link,
    Other,  // a file, pipe, device or socket
};

// A directory held open, so that the files in it open without its path being walked again.
class OpenDirectory {
public:
    virtual ~OpenDirectory() = default;

    // The directory as it was given: empty (the current one) or ending in the separator.
    [[nodiscard]] virtual const std::string& path() const = 0;
};

class OutputDirectory;

// The file operations Tolvane needs; tests hand in doubles that fail on purpose.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Holds dir (empty or ending in the separator) open for openInDirectory; never fails: what
    // cannot be held open has its files opened by their paths.
    [[nodiscard]] virtual std::unique_ptr<OpenDirectory> openDirectory(
        const std::string& dir) const;

    // Opens dir.path() + name as openForReading does; by that path unless overridden.
    [[nodiscard]] virtual std::unique_ptr<InputFile> openInDirectory(const OpenDirectory& dir,
                                                                     const std::string& name) const;

    // Opens an existing regular file (links followed) for reading only, never blocking on a pipe
    // or device; throws IoError for anything else ("通常のファイルではありません").
    [[nodiscard]] virtual std::unique_ptr<InputFile> openForReading(
        const std::string& path) const = 0;

    // Creates or empties a regular file for writing (mode 0666 under the umask); throws IoError,
    // also for a pipe, device or symbolic link at path, which are never written through.
    [[nodiscard]] virtual std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const = 0;

    // Holds dir (empty or ending in the separator) open for writing files into it
    // (platform/output_directory.h); throws IoError naming dir when it cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<OutputDirectory> openOutputDirectory(
        const std::string& dir) const = 0;

    // Returns the whole content of a regular file (links followed); throws IoError.
    [[nodiscard]] virtual std::string readWholeFile(const std::string& path) const = 0;

    // Replaces the file with content through a new file in the same directory renamed over it,
    // so a failure leaves the old file whole; throws IoError. A link at path is followed and the
    // file it leads to replaced, keeping that file's mode; temporaries that a killed write left
    // behind are removed after a write that succeeded.
    virtual void replaceFile(const std::string& path, const std::string& content) const = 0;

    // Deletes a file; false for a directory, a missing file, or one its owner may not write.
    [[nodiscard]] virtual bool deleteFile(const std::string& path) const = 0;

    // Removes an empty directory (never a link); false when that fails.
    [[nodiscard]] virtual bool removeDirectory(const std::string& path) const = 0;

    // Holds the folder at path open (links followed) for a walk that removes below it; null
    // when there is none.
    [[nodiscard]] virtual std::unique_ptr<OpenFolder> openFolder(const std::string& path) const = 0;

    // True when something exists at the path.
    [[nodiscard]] virtual bool exists(const std::string& path) const = 0;

    // The size of the regular file at path (links followed); 0 for anything else.
    [[nodiscard]] virtual std::uint64_t fileSize(const std::string& path) const = 0;

    // Fills identity for the file at path (links followed); false when there is none.
    [[nodiscard]] virtual bool identify(const std::string& path, FileIdentity& identity) const = 0;

    // What is at path, without following a link there.
    [[nodiscard]] virtual EntryKind entryKind(const std::string& path) const = 0;

    // The current directory, without a trailing separator.
    [[nodiscard]] virtual std::string currentDirectory() const = 0;

    // Creates the folder path and every missing folder above it, readable by the owner only;
    // throws IoError. An existing folder is left as it is.
    virtual void createDirectories(const std::string& path) const = 0;

    // True when files may be opened and read from several threads at once.
    [[nodiscard]] virtual bool readsInParallel() const { return false; }
};

// The real file system through POSIX calls.
class PosixFileSystem final : public FileSystem {
public:
    [[nodiscard]] std::unique_ptr<OpenDirectory> openDirectory(
        const std::string& dir) const override;
    [[nodiscard]] std::unique_ptr<InputFile> openInDirectory(
        const OpenDirectory& dir, const std::string& name) const override;
    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputDirectory> openOutputDirectory(
        const std::string& dir) const override;
    [[nodiscard]] std::string readWholeFile(const std::string& path) const override;
    void replaceFile(const std::string& path, const std::string& content) const override;
    [[nodiscard]] bool deleteFile(const std::string& path) const override;
    [[nodiscard]] bool removeDirectory(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OpenFolder> openFolder(const std::string& path) const override;
    [[nodiscard]] bool exists(const std::string& path) const override;
    [[nodiscard]] std::uint64_t fileSize(const std::string& path) const override;
    [[nodiscard]] bool identify(const std::string& path, FileIdentity& identity) const override;
    [[nodiscard]] EntryKind entryKind(const std::string& path) const override;
    [[nodiscard]] std::string currentDirectory() const override;
    void createDirectories(const std::string& path) const override;
    [[nodiscard]] bool readsInParallel() const override { return true; }
};

}  // namespace tolvane
