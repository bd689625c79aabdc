// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/faulty_file_system.h"

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"

namespace tolvane::test {

namespace {

// Counts itself among the open files while it lives.
class OpenCount {
public:
    explicit OpenCount(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
    ~OpenCount() { --*m_count; }
    OpenCount(const OpenCount&) = delete;
    OpenCount& operator=(const OpenCount&) = delete;

private:
    std::shared_ptr<int> m_count;
};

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
        const std::size_t count = readWithFaults(buffer);
        *m_faults.bytesRead += count;
        return count;
    }
    [[nodiscard]] int descriptor() const override {
        return m_faults.failing || m_faults.piece > 0 ? -1 : m_real->descriptor();
    }

private:
    std::size_t readWithFaults(std::span<std::byte> buffer) {
        if (m_faults.piece > 0) buffer = buffer.first(std::min(buffer.size(), m_faults.piece));
        if (!m_faults.failing) return m_real->read(buffer);
        std::size_t& left = m_faults.bytesBeforeFailure;
        if (left == 0 && !buffer.empty()) throwIoError(m_path, "読み込み", EIO);
        const std::size_t count = m_real->read(buffer.first(std::min(buffer.size(), left)));
        left -= count;
        return count;
    }

    std::unique_ptr<InputFile> m_real;
    std::string m_path;
    InputFaults m_faults;
    OpenCount m_open;
};

struct OutputFaults {
    int copiesBeforeFailure = -1;
    std::shared_ptr<std::size_t> diskSpace;  // null: unlimited
    bool failClose = false;
};

class FailingOutput final : public OutputFile {
public:
    FailingOutput(std::unique_ptr<OutputFile> real, std::string path, OutputFaults faults,
                  std::shared_ptr<int> count)
        : m_real(std::move(real)),
          m_path(std::move(path)),
          m_faults(std::move(faults)),
          m_open(std::move(count)) {}
    void write(std::span<const std::byte> bytes) override {
        failWhenDue();
        writeWithinSpace(bytes);
    }
    std::size_t copyFrom(InputFile& source, std::size_t count,
                         std::span<std::byte> buffer) override {
        failWhenDue();
        // A limited disk must see every byte, so the copy goes through write().
        if (m_faults.diskSpace) return OutputFile::copyFrom(source, count, buffer);
        return m_real->copyFrom(source, count, buffer);
    }
    void close() override {
        m_real->close();
        if (m_faults.failClose) throwIoError(m_path, "閉じる", EIO);
    }

private:
    void failWhenDue() {
        if (m_faults.copiesBeforeFailure == 0) throwIoError(m_path, "書き込み", ENOSPC);
        if (m_faults.copiesBeforeFailure > 0) --m_faults.copiesBeforeFailure;
    }

    void writeWithinSpace(std::span<const std::byte> bytes) {
        if (!m_faults.diskSpace) return m_real->write(bytes);
        std::size_t& space = *m_faults.diskSpace;
        const std::size_t fitting = std::min(space, bytes.size());
        m_real->write(bytes.first(fitting));
        space -= fitting;
        if (fitting < bytes.size()) throwIoError(m_path, "書き込み", ENOSPC);
    }

    std::unique_ptr<OutputFile> m_real;
    std::string m_path;
    OutputFaults m_faults;
    OpenCount m_open;
};

}  // namespace

void FaultyFileSystem::failReadingAfter(std::string path, std::size_t bytes) {
    m_failingRead = std::move(path);
    m_readBytesBeforeFailure = bytes;
}

std::unique_ptr<InputFile> FaultyFileSystem::openForReading(const std::string& path) const {
    ++m_opens;
    if (path == m_failingOpen) {
        if (m_openError) throw *m_openError;
        throwIoError(path, "読み込み用に開く", ENOENT);
    }
    const InputFaults faults{path == m_failingRead, m_readBytesBeforeFailure, m_readPiece,
                             m_bytesRead};
    return std::make_unique<CountedInput>(real().openForReading(path), path, faults, m_openFiles);
}

std::unique_ptr<OutputFile> FaultyFileSystem::createForWriting(const std::string& path) const {
    if (m_createErrno != 0) throwIoError(path, "作成", m_createErrno);
    return std::make_unique<FailingOutput>(
        real().createForWriting(path), path,
        OutputFaults{m_copiesBeforeFailure, m_diskSpace, m_failClose}, m_openFiles);
}

void FaultyFileSystem::replaceFile(const std::string& path, const std::string& content) const {
    if (m_replaceErrno != 0) throwIoError(path, "置き換え", m_replaceErrno);
    real().replaceFile(path, content);
}

}  // namespace tolvane::test
