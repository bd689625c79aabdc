#pragma once

#include <memory>
#include <string>

#include "tests/support/forwarding_file_system.h"

namespace tolvane::test {

// The real file system with faults injected on purpose, counting the files it has open.
class FaultyFileSystem final : public ForwardingFileSystem {
public:
    // Opening this path for reading fails.
    void failOpening(std::string path) { m_failingOpen = std::move(path); }
    // Copies into an export file fail once this many have succeeded.
    void failWritesAfter(int copies) { m_copiesBeforeFailure = copies; }

    [[nodiscard]] int openFiles() const { return *m_openFiles; }

    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override;

private:
    std::string m_failingOpen;
    int m_copiesBeforeFailure = -1;
    std::shared_ptr<int> m_openFiles = std::make_shared<int>(0);
};

}  // namespace tolvane::test
