// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "tests/support/forwarding_file_system.h"

namespace tolvane::test {

// The real file system with faults injected on purpose, counting the files it opens, has open
// and the bytes it reads.
class FaultyFileSystem final : public ForwardingFileSystem {
public:
    // Opening this path for reading fails (ENOENT), or with error when one is given.
    void failOpening(std::string path, std::optional<IoError> error = std::nullopt) {
        m_failingOpen = std::move(path);
        m_openError = std::move(error);
    }
    // Reading this path fails (EIO) once this many of its bytes were handed out.
    void failReadingAfter(std::string path, std::size_t bytes);
    // Every read hands out at most this many bytes (0: as many as asked), as a pipe or a network
    // file system may; the copy then goes through read().
    void readInPiecesOf(std::size_t bytes) { m_readPiece = bytes; }
    // Creating any file for writing fails with this errno.
    void failCreating(int errnoValue) { m_createErrno = errnoValue; }
    // Copies into an export file fail once this many have succeeded.
    void failWritesAfter(int copies) { m_copiesBeforeFailure = copies; }
    // The disk holds only this many more bytes over all files created; then writes stop short
    // with ENOSPC, as a real full disk does.
    void fillDiskAfter(std::size_t bytes) { m_diskSpace = std::make_shared<std::size_t>(bytes); }
    // Closing a created file fails (EIO), as a late write error reports itself.
    void failClosing() { m_failClose = true; }
    // Replacing any file fails with this errno before anything is written.
    void failReplacing(int errnoValue) { m_replaceErrno = errnoValue; }
    // Output directories tell this much free space (none: what the real one tells).
    void reportFreeSpace(std::optional<std::uint64_t> bytes) { m_freeSpace = bytes; }

    [[nodiscard]] int openFiles() const { return *m_openFiles; }
    // Opens for reading asked for so far, the failed ones included.
    [[nodiscard]] int opens() const { return m_opens; }
    // Bytes that read() handed out so far, over all files (an in-kernel copy is not counted).
    [[nodiscard]] std::size_t bytesRead() const { return *m_bytesRead; }

    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override;
    // Its files fail as those of createForWriting do.
    [[nodiscard]] std::unique_ptr<OutputDirectory> openOutputDirectory(
        const std::string& dir) const override;
    void replaceFile(const std::string& path, const std::string& content) const override;

private:
    std::string m_failingOpen;
    std::optional<IoError> m_openError;
    std::string m_failingRead;
    std::size_t m_readBytesBeforeFailure = 0;
    std::size_t m_readPiece = 0;
    int m_createErrno = 0;
    int m_copiesBeforeFailure = -1;
    std::shared_ptr<std::size_t> m_diskSpace;
    bool m_failClose = false;
    int m_replaceErrno = 0;
    std::optional<std::uint64_t> m_freeSpace;
    std::shared_ptr<int> m_openFiles = std::make_shared<int>(0);
    mutable int m_opens = 0;
    std::shared_ptr<std::size_t> m_bytesRead = std::make_shared<std::size_t>(0);
};

}  // namespace tolvane::test
