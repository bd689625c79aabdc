#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace tolvane::test {

// The real file system, except that chosen paths fail to open and reads can be made to return
// at most a few bytes at a time. Counts the bytes handed out.
class ScriptedFileSystem final : public FileSystem {
public:
    void failToOpen(const std::string& path) { m_failing.insert(path); }
    void limitReadsTo(std::size_t bytes) { m_readLimit = bytes; }
    [[nodiscard]] std::size_t bytesRead() const { return *m_bytesRead; }
    [[nodiscard]] int opens() const { return m_opens; }

    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override {
        return m_real.createForWriting(path);
    }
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
    std::set<std::string> m_failing;
    std::size_t m_readLimit = 0;
    std::shared_ptr<std::size_t> m_bytesRead = std::make_shared<std::size_t>(0);
    mutable int m_opens = 0;
};

}  // namespace tolvane::test
