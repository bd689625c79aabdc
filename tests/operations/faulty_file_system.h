#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tolvane::test {

// The real file system with faults injected on purpose, counting the files it has open.
class FaultyFileSystem final : public FileSystem {
public:
    // Opening this path for reading fails.
    void failOpening(std::string path) { m_failingOpen = std::move(path); }
    // Copies into an export file fail once this many have succeeded.
    void failWritesAfter(int copies) { m_copiesBeforeFailure = copies; }

    [[nodiscard]] int openFiles() const { return *m_openFiles; }

    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override;
    [[nodiscard]] std::string readWholeFile(const std::string& path) const override {
        return m_real.readWholeFile(path);
    }
    void replaceFile(const std::string& path, const std::string& content) const override {
        m_real.replaceFile(path, content);
    }
    [[nodiscard]] bool deleteFile(const std::string& path) const override {
        return m_real.deleteFile(path);
    }
    [[nodiscard]] bool removeDirectory(const std::string& path) const override {
        return m_real.removeDirectory(path);
    }
    [[nodiscard]] bool exists(const std::string& path) const override {
        return m_real.exists(path);
    }
    [[nodiscard]] bool identify(const std::string& path, FileIdentity& identity) const override {
        return m_real.identify(path, identity);
    }
    [[nodiscard]] std::string currentDirectory() const override {
        return m_real.currentDirectory();
    }

private:
    PosixFileSystem m_real;
    std::string m_failingOpen;
    int m_copiesBeforeFailure = -1;
    std::shared_ptr<int> m_openFiles = std::make_shared<int>(0);
};

}  // namespace tolvane::test
