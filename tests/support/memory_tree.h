// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_system.h"

namespace tolvane::test {

// A folder tree in memory that is both a directory search (names in byte order, "." and ".."
// first) and the file operations the deletion uses. Links are followed on the way to an entry
// as the kernel does, never at the entry a call is about, except by the search and openFolder,
// which open the folder they are given. A folder it holds open is known by its path with every
// link replaced, which nothing changes while a walk runs. It logs what it does, by the path of
// the entry really changed.
class MemoryTree final : public DirectorySearch, public FileSystem {
public:
    void addFolder(const std::string& path) {
        m_nodes[path] = Node{Kind::Folder, false, false, {}};
    }
    // A folder that is the root of another file system; rmdir refuses it as busy.
    void addMountPoint(const std::string& path) {
        m_nodes[path] = Node{Kind::Folder, false, true, {}};
        pinFolder(path);
    }
    void addFile(const std::string& path, bool readOnly = false) {
        m_nodes[path] = Node{Kind::File, readOnly, false, {}};
    }
    // A symbolic link to the absolute path target.
    void addLink(const std::string& path, const std::string& target) {
        m_nodes[path] = Node{Kind::Link, false, false, target};
    }
    // A folder that rmdir refuses, as one that something keeps busy.
    void pinFolder(const std::string& path) { m_pinned.push_back(path); }

    [[nodiscard]] bool has(const std::string& path) const { return m_nodes.contains(path); }
    [[nodiscard]] const std::vector<std::string>& searches() const { return m_searches; }
    // The folders the searches listed, each by its path with every link replaced.
    [[nodiscard]] const std::vector<std::string>& listedFolders() const { return m_listed; }
    [[nodiscard]] const std::vector<std::string>& removedFolders() const {
        return m_removedFolders;
    }
    [[nodiscard]] const std::vector<std::string>& deletedFiles() const { return m_deletedFiles; }

    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                                   unsigned attributeMask) const override;

    [[nodiscard]] bool deleteFile(const std::string& path) const override;
    [[nodiscard]] bool removeDirectory(const std::string& path) const override;
    [[nodiscard]] std::unique_ptr<OpenFolder> openFolder(const std::string& path) const override;
    [[nodiscard]] bool exists(const std::string& path) const override;
    [[nodiscard]] EntryKind entryKind(const std::string& path) const override;

    // Not used by the deletion.
    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string&) const override;
    [[nodiscard]] std::unique_ptr<OutputFile> createForWriting(const std::string&) const override;
    [[nodiscard]] std::unique_ptr<OutputDirectory> openOutputDirectory(
        const std::string&) const override;
    [[nodiscard]] std::string readWholeFile(const std::string&) const override;
    [[nodiscard]] std::uint64_t fileSize(const std::string&) const override { return 0; }
    void replaceFile(const std::string&, const std::string&) const override;
    [[nodiscard]] bool identify(const std::string&, FileIdentity&) const override { return false; }
    [[nodiscard]] std::string currentDirectory() const override { return "/"; }
    void createDirectories(const std::string&) const override;

private:
    enum class Kind { File, Folder, Link };
    struct Node {
        Kind kind = Kind::File;
        bool readOnly = false;
        bool mounted = false;
        std::string target;  // of a link
    };

    // The path with each link on the way replaced by its target, the last part's only when
    // followLast; nullopt for a loop of links.
    [[nodiscard]] std::optional<std::string> resolved(const std::string& path,
                                                      bool followLast) const;
    [[nodiscard]] const Node* node(const std::optional<std::string>& path) const;
    [[nodiscard]] bool hasChildren(const std::string& path) const;

    mutable std::map<std::string, Node> m_nodes;
    std::vector<std::string> m_pinned;
    mutable std::vector<std::string> m_searches;
    mutable std::vector<std::string> m_listed;
    mutable std::vector<std::string> m_removedFolders;
    mutable std::vector<std::string> m_deletedFiles;
};

}  // namespace tolvane::test
