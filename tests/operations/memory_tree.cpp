// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/operations/memory_tree.h"

#include <algorithm>
#include <stdexcept>

#include "platform/file_attributes.h"
#include "platform/path_text.h"
#include "platform/wildcard.h"

namespace tolvane::test {

namespace {

// Keeps a folder tree in memory and answers both searches and file system calls from one map,
// m_nodes, keyed by full path. Nothing links a folder to its content: parentOf cuts the last name
// off a path, and a node belongs to the folder whose path text equals the result. The const
// methods change the tree, so what deleteFile or removeDirectory erases is absent from the next
// find. Searches, deleted files and removed folders are also logged in call order.
std::string parentOf(const std::string& path) {
    std::string parent = directoryPart(path);
    if (!parent.empty()) parent.pop_back();
    return parent;
}

// An entry passes when each selective bit it carries is also in the mask. A folder named ".x"
// carries Directory and Hidden, so a mask with Directory alone rejects it. Archive is not
// selective and never keeps a file out.
bool passesMask(unsigned attributes, unsigned mask) {
    const unsigned selective = attr::Hidden | attr::System | attr::VolumeLabel | attr::Directory;
    return (attributes & selective & ~mask) == 0;
}

}  // namespace

std::vector<DirectoryEntry> MemoryTree::find(std::string_view wildcardPath,
                                             unsigned attributeMask) const {
    // Logged before any check, so a search in a missing folder counts too.
    m_searches.emplace_back(wildcardPath);
    const std::string folder = parentOf(std::string(wildcardPath));
    const std::string wildcard = fileNamePart(wildcardPath);
    const auto found = m_nodes.find(folder);
    if (found == m_nodes.end() || !found->second.folder) return {};
    std::vector<DirectoryEntry> entries;
    // The dot entries ignore the mask. A caller that walks down must skip them.
    for (const char* dots : {".", ".."}) {
        if (matchesWildcard(dots, wildcard)) entries.push_back({dots, attr::Directory});
    }
    for (const auto& [path, node] : m_nodes) {  // a map walks in alphabetical order
        if (parentOf(path) != folder || path == folder) continue;
        const std::string name = fileNamePart(path);
        unsigned attributes = node.folder ? attr::Directory : attr::Archive;
        if (name.front() == '.') attributes |= attr::Hidden;
        if (matchesWildcard(name, wildcard) && passesMask(attributes, attributeMask)) {
            entries.push_back({name, attributes});
        }
    }
    return entries;
}

bool MemoryTree::hasChildren(const std::string& path) const {
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&](const auto& node) {
        return node.first != path && parentOf(node.first) == path;
    });
}

bool MemoryTree::deleteFile(const std::string& path) const {
    const auto found = m_nodes.find(path);
    if (found == m_nodes.end() || found->second.folder || found->second.readOnly) return false;
    m_nodes.erase(found);
    m_deletedFiles.push_back(path);
    return true;
}

EntryKind MemoryTree::entryKind(const std::string& path) const {
    const auto node = m_nodes.find(path);
    if (node == m_nodes.end()) return EntryKind::Missing;
    if (!node->second.folder) return EntryKind::Other;
    return node->second.mounted ? EntryKind::MountedFolder : EntryKind::Folder;
}

bool MemoryTree::removeDirectory(const std::string& path) const {
    const auto found = m_nodes.find(path);
    // A folder that still has children is refused, so callers must empty it from the bottom up.
    if (found == m_nodes.end() || !found->second.folder || hasChildren(path)) return false;
    // A pinned folder refuses to go even when empty.
    if (std::find(m_pinned.begin(), m_pinned.end(), path) != m_pinned.end()) return false;
    m_nodes.erase(found);
    m_removedFolders.push_back(path);
    return true;
}

std::unique_ptr<InputFile> MemoryTree::openForReading(const std::string&) const {
    throw std::logic_error("not used");
}
std::unique_ptr<OutputFile> MemoryTree::createForWriting(const std::string&) const {
    throw std::logic_error("not used");
}
std::string MemoryTree::readWholeFile(const std::string&) const {
    throw std::logic_error("not used");
}
void MemoryTree::replaceFile(const std::string&, const std::string&) const {
    throw std::logic_error("not used");
}

}  // namespace tolvane::test
