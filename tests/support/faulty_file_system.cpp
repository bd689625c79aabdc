// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/faulty_file_system.h"

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"
#include "platform/output_directory.h"

namespace tolvane::test {

namespace {

// Counts itself among the open files while it lives.
class OpenCount {
public:
    // The counter is shared, so it stays valid even if a file outlives the file system that opened
    // it. It must not be null.
    explicit OpenCount(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
    ~OpenCount() { --*m_count; }
    // A copy would lower the count a second time for a single increment.
    OpenCount(const OpenCount&) = delete;
    OpenCount& operator=(const OpenCount&) = delete;

private:
    std::shared_ptr<int> m_count;
};

// The faults of one opened file. The limits are its own, while bytesRead is the total shared by
// all files; it must be set, as read() adds to it without a check.
struct InputFaults {
    bool failing = false;
    std::size_t bytesBeforeFailure = 0;
    std::size_t piece = 0;  // 0: no limit
    std::shared_ptr<std::size_t> bytesRead;
};

// A read fault hides the descriptor, so that every byte passes through read().
class CountedInput final : public InputFile {
public:
    CountedInput(std::unique_ptr<InputFile> real, std::string path, InputFaults faults,
                 std::shared_ptr<int> count)
        : m_real(std::move(real)),
          m_path(std::move(path)),
          m_faults(faults),
          m_open(std::move(count)) {}
    std::size_t read(std::span<std::byte> buffer) override {
        // A read that throws does not reach the addition, so only bytes really handed out are
        // counted.
        const std::size_t count = readWithFaults(buffer);
        *m_faults.bytesRead += count;
        return count;
    }
    [[nodiscard]] int descriptor() const override {
        // Without a fault the real descriptor is passed on, so a copy may bypass read() and its
        // bytes then stay out of the count.
        return m_faults.failing || m_faults.piece > 0 ? -1 : m_real->descriptor();
    }

private:
    std::size_t readWithFaults(std::span<std::byte> buffer) {
        // The piece limit comes first, so it also holds for a file that is set to fail.
        if (m_faults.piece > 0) buffer = buffer.first(std::min(buffer.size(), m_faults.piece));
        if (!m_faults.failing) return m_real->read(buffer);
        std::size_t& left = m_faults.bytesBeforeFailure;
        // The failure comes on the read after the allowance is used up. With 10 bytes left and a
        // buffer of 64, this read yields at most 10 and the next one throws. An empty buffer asks
        // for nothing and does not fail.
        if (left == 0 && !buffer.empty()) throwIoError(m_path, "読み込み", EIO);
        const std::size_t count = m_real->read(buffer.first(std::min(buffer.size(), left)));
        // Subtracts what arrived and not what was asked for, since the real read may come up
        // short.
        left -= count;
        return count;
    }

    std::unique_ptr<InputFile> m_real;
    std::string m_path;
    InputFaults m_faults;
    OpenCount m_open;
};

// A negative copiesBeforeFailure never fails, and 0 fails at the next call. Each file counts down
// its own copy of that number, while diskSpace is one allowance drawn on by all files that share
// the pointer.
struct OutputFaults {
    int copiesBeforeFailure = -1;
    std::shared_ptr<std::size_t> diskSpace;  // null: unlimited
    bool failClose = false;
};

// Base is OutputFile or PendingOutputFile.
template <typename Base>
class FailingOutput : public Base {
public:
    FailingOutput(std::unique_ptr<Base> real, std::string path, OutputFaults faults,
                  std::shared_ptr<int> count)
        : m_real(std::move(real)),
          m_path(std::move(path)),
          m_faults(std::move(faults)),
          m_open(std::move(count)) {}
    void write(std::span<const std::byte> bytes) override {
        // The check comes before any byte moves, so the call that fails leaves the real file as it
        // was.
        failWhenDue();
        writeWithinSpace(bytes);
    }
    std::size_t copyFrom(InputFile& source, std::size_t count,
                         std::span<std::byte> buffer) override {
        failWhenDue();
        // A limited disk must see every byte, so the copy goes through write().
        if (m_faults.diskSpace) return this->OutputFile::copyFrom(source, count, buffer);
        return m_real->copyFrom(source, count, buffer);
    }
    void close() override {
        if (m_closed) return;
        // Set before closing, so that neither an error from the real close nor the injected one
        // makes a later call close the file again.
        m_closed = true;
        // The real file is closed before the fault is reported, so the injected error does not
        // leave its descriptor open.
        m_real->close();
        if (m_faults.failClose) throwIoError(m_path, "閉じる", EIO);
    }

protected:
    [[nodiscard]] Base& real() { return *m_real; }

private:
    void failWhenDue() {
        // From 2 the count goes to 1 and then 0, and the third call throws. It stays at 0, so
        // later calls fail as well; -1 passes both conditions and is left unchanged.
        if (m_faults.copiesBeforeFailure == 0) throwIoError(m_path, "書き込み", ENOSPC);
        if (m_faults.copiesBeforeFailure > 0) --m_faults.copiesBeforeFailure;
    }

    void writeWithinSpace(std::span<const std::byte> bytes) {
        if (!m_faults.diskSpace) return m_real->write(bytes);
        std::size_t& space = *m_faults.diskSpace;
        // With 5 bytes of space and 8 to write, 5 reach the real file, the space drops to 0 and
        // ENOSPC follows. An empty write still succeeds on a full disk.
        const std::size_t fitting = std::min(space, bytes.size());
        m_real->write(bytes.first(fitting));
        space -= fitting;
        if (fitting < bytes.size()) throwIoError(m_path, "書き込み", ENOSPC);
    }

    std::unique_ptr<Base> m_real;
    std::string m_path;
    OutputFaults m_faults;
    OpenCount m_open;
    bool m_closed = false;
};

class FailingPending final : public FailingOutput<PendingOutputFile> {
public:
    using FailingOutput::FailingOutput;
    void replaceExisting() override {
        // Closing first gives a close fault its chance to strike before the file gets its final
        // name; if it throws, the real replacement is not attempted. If the file is already
        // closed, this does nothing.
        close();
        real().replaceExisting();
    }
    bool placeUnlessTaken() override {
        close();
        return real().placeUnlessTaken();
    }
};

// The real directory, its files failing as FaultyFileSystem was told.
class FaultyOutputDirectory final : public OutputDirectory {
public:
    FaultyOutputDirectory(std::unique_ptr<OutputDirectory> real, int createErrno,
                          OutputFaults faults, std::optional<std::uint64_t> freeSpace,
                          std::shared_ptr<int> count)
        : m_real(std::move(real)),
          m_createErrno(createErrno),
          m_faults(std::move(faults)),
          m_freeSpace(freeSpace),
          m_count(std::move(count)) {}

    [[nodiscard]] const std::string& path() const override { return m_real->path(); }
    [[nodiscard]] bool identify(FileIdentity& identity) const override {
        return m_real->identify(identity);
    }
    [[nodiscard]] bool identifyEntry(const std::string& name,
                                     FileIdentity& identity) const override {
        return m_real->identifyEntry(name, identity);
    }
    [[nodiscard]] std::optional<std::uint64_t> freeSpace() const override {
        // A figure set by the test wins, even 0, because the optional itself is tested and not the
        // number in it.
        return m_freeSpace ? m_freeSpace : m_real->freeSpace();
    }
    [[nodiscard]] std::unique_ptr<PendingOutputFile> create(
        const std::string& name) const override {
        // The joined path serves only the error messages; the real directory is given the bare
        // name.
        const std::string path = m_real->path() + name;
        // Thrown before the real create(), so nothing appears on the disk.
        if (m_createErrno != 0) throwIoError(path, "作成", m_createErrno);
        // Each file receives a copy of the faults, so its write countdown starts afresh while the
        // disk space stays common.
        return std::make_unique<FailingPending>(m_real->create(name), path, m_faults, m_count);
    }

private:
    std::unique_ptr<OutputDirectory> m_real;
    int m_createErrno;
    OutputFaults m_faults;
    std::optional<std::uint64_t> m_freeSpace;
    std::shared_ptr<int> m_count;
};

}  // namespace

void FaultyFileSystem::failReadingAfter(std::string path, std::size_t bytes) {
    m_failingRead = std::move(path);
    m_readBytesBeforeFailure = bytes;
}

std::unique_ptr<InputFile> FaultyFileSystem::openForReading(const std::string& path) const {
    ++m_opens;
    // Paths are compared as text, so a test must spell the path just as the code under test will.
    if (path == m_failingOpen) {
        if (m_openError) throw *m_openError;
        throwIoError(path, "読み込み用に開く", ENOENT);
    }
    const InputFaults faults{path == m_failingRead, m_readBytesBeforeFailure, m_readPiece,
                             m_bytesRead};
    // The real file is opened before the wrapper exists, so an open that really fails does not
    // change the count of open files.
    return std::make_unique<CountedInput>(real().openForReading(path), path, faults, m_openFiles);
}

std::unique_ptr<OutputFile> FaultyFileSystem::createForWriting(const std::string& path) const {
    if (m_createErrno != 0) throwIoError(path, "作成", m_createErrno);
    // The faults are taken as they stand at this moment; setting others later does not reach files
    // that are already open.
    return std::make_unique<FailingOutput<OutputFile>>(
        real().createForWriting(path), path,
        OutputFaults{m_copiesBeforeFailure, m_diskSpace, m_failClose}, m_openFiles);
}

std::unique_ptr<OutputDirectory> FaultyFileSystem::openOutputDirectory(
    const std::string& dir) const {
    // Opening the directory gets no injected error: a creation errno waits until a file is created
    // in it.
    return std::make_unique<FaultyOutputDirectory>(
        real().openOutputDirectory(dir), m_createErrno,
        OutputFaults{m_copiesBeforeFailure, m_diskSpace, m_failClose}, m_freeSpace, m_openFiles);
}

void FaultyFileSystem::replaceFile(const std::string& path, const std::string& content) const {
    if (m_replaceErrno != 0) throwIoError(path, "置き換え", m_replaceErrno);
    real().replaceFile(path, content);
}

}  // namespace tolvane::test
