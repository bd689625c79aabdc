// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/catalogue/scripted_file_system.h"

#include <algorithm>

#include "platform/errors.h"

namespace tolvane::test {

namespace {

// Opens real files for tests while refusing chosen paths, shortening reads and counting bytes.
// Opening either throws or wraps the real file; the wrapper adds what each read returned to a
// counter it shares with the file system, so neither has to outlive the other.
class LimitedInputFile final : public InputFile {
public:
    LimitedInputFile(std::unique_ptr<InputFile> file, std::size_t limit,
                     std::shared_ptr<std::size_t> counter)
        : m_file(std::move(file)), m_limit(limit), m_counter(std::move(counter)) {}

    std::size_t read(std::span<std::byte> buffer) override {
        // A limit of 0 means no limit; otherwise a longer request is cut.
        if (m_limit != 0) buffer = buffer.first(std::min(buffer.size(), m_limit));
        const std::size_t count = m_file->read(buffer);
        *m_counter += count;
        return count;
    }

private:
    std::unique_ptr<InputFile> m_file;
    std::size_t m_limit;
    std::shared_ptr<std::size_t> m_counter;
};

}  // namespace

std::unique_ptr<InputFile> ScriptedFileSystem::openForReading(const std::string& path) const {
    // Counted before the refusal, so failed opens count too.
    ++m_opens;
    if (m_failing.contains(path)) throw IoError(path, "open", "refused by the test");
    return std::make_unique<LimitedInputFile>(real().openForReading(path), m_readLimit,
                                              m_bytesRead);
}

}  // namespace tolvane::test
