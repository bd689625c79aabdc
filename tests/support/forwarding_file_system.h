// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/open_folder.h"
#include "platform/output_directory.h"

namespace tolvane::test {

// The real file system behind every call; test doubles override only what they make fail.
class ForwardingFileSystem : public FileSystem {
public:
    // Calls that the real file system makes on itself stay inside m_real and do not come back
    // through a subclass. Overriding openForReading() therefore leaves readWholeFile() reading the
    // real file, and a double that wants both to fail must override both.
    [[nodiscard]] std::unique_ptr<InputFile> openForReading(
        const std::string& path) const override {
        return m_real.openForReading(path);
    }
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(
        const std::string& path) const override {
        return m_real.createForWriting(path);
    }
    // Files created through the returned directory do not pass through createForWriting(), so a
    // double that makes writes fail has to wrap the directory as well.
    [[nodiscard]] std::unique_ptr<OutputDirectory> openOutputDirectory(
        const std::string& dir) const override {
        return m_real.openOutputDirectory(dir);
    }
    [[nodiscard]] std::string readWholeFile(const std::string& path) const override {
        return m_real.readWholeFile(path);
    }
    void replaceFile(const std::string& path, const std::string& content) const override {
        m_real.replaceFile(path, content);
    }
    // The result is handed on as it is; a caller learns of a refusal only by looking at it.
    [[nodiscard]] bool deleteFile(const std::string& path) const override {
        return m_real.deleteFile(path);
    }
    [[nodiscard]] bool removeDirectory(const std::string& path) const override {
        return m_real.removeDirectory(path);
    }
    // Deletions made through the returned folder likewise go past deleteFile() and
    // removeDirectory() here.
    [[nodiscard]] std::unique_ptr<OpenFolder> openFolder(const std::string& path) const override {
        return m_real.openFolder(path);
    }
    [[nodiscard]] bool exists(const std::string& path) const override {
        return m_real.exists(path);
    }
    [[nodiscard]] std::uint64_t fileSize(const std::string& path) const override {
        return m_real.fileSize(path);
    }
    [[nodiscard]] bool identify(const std::string& path, FileIdentity& identity) const override {
        return m_real.identify(path, identity);
    }
    [[nodiscard]] EntryKind entryKind(const std::string& path) const override {
        return m_real.entryKind(path);
    }
    [[nodiscard]] std::string currentDirectory() const override {
        return m_real.currentDirectory();
    }
    void createDirectories(const std::string& path) const override {
        m_real.createDirectories(path);
    }

protected:
    // Lets a subclass reach the disk directly, without running into its own overrides. Access is
    // const, which suffices because the calls above are const too.
    [[nodiscard]] const PosixFileSystem& real() const { return m_real; }

private:
    PosixFileSystem m_real;
};

}  // namespace tolvane::test
