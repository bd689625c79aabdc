#include "tests/operations/faulty_file_system.h"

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

class CountedInput final : public InputFile {
public:
    CountedInput(std::unique_ptr<InputFile> real, std::shared_ptr<int> count)
        : m_real(std::move(real)), m_open(std::move(count)) {}
    std::size_t read(std::span<std::byte> buffer) override { return m_real->read(buffer); }
    [[nodiscard]] int descriptor() const override { return m_real->descriptor(); }

private:
    std::unique_ptr<InputFile> m_real;
    OpenCount m_open;
};

class FailingOutput final : public OutputFile {
public:
    FailingOutput(std::unique_ptr<OutputFile> real, std::string path, int copiesBeforeFailure,
                  std::shared_ptr<int> count)
        : m_real(std::move(real)),
          m_path(std::move(path)),
          m_copiesLeft(copiesBeforeFailure),
          m_open(std::move(count)) {}
    void write(std::span<const std::byte> bytes) override {
        failWhenDue();
        m_real->write(bytes);
    }
    std::size_t copyFrom(InputFile& source, std::size_t count,
                         std::span<std::byte> buffer) override {
        failWhenDue();
        return m_real->copyFrom(source, count, buffer);
    }
    void close() override { m_real->close(); }

private:
    void failWhenDue() {
        if (m_copiesLeft == 0) throwIoError(m_path, "書き込み", ENOSPC);
        if (m_copiesLeft > 0) --m_copiesLeft;
    }

    std::unique_ptr<OutputFile> m_real;
    std::string m_path;
    int m_copiesLeft;
    OpenCount m_open;
};

}  // namespace

std::unique_ptr<InputFile> FaultyFileSystem::openForReading(const std::string& path) const {
    if (path == m_failingOpen) throwIoError(path, "読み込み用に開く", ENOENT);
    return std::make_unique<CountedInput>(real().openForReading(path), m_openFiles);
}

std::unique_ptr<OutputFile> FaultyFileSystem::createForWriting(const std::string& path) const {
    return std::make_unique<FailingOutput>(real().createForWriting(path), path,
                                           m_copiesBeforeFailure, m_openFiles);
}

}  // namespace tolvane::test
