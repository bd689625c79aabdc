// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/memory_tree.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/file_attributes.h"
#include "platform/open_folder.h"
#include "platform/output_directory.h"
#include "platform/path_text.h"
#include "platform/wildcard.h"

namespace tolvane::test {

namespace {

// As many links as Linux follows on one path before it gives up with ELOOP.
constexpr int kMostLinks = 40;

// "/a/b" gives "/a", and "/a" gives the empty string, which stands for the root. The root is thus
// its own parent, and code that looks for children must leave it out.
std::string parentOf(const std::string& path) {
    std::string parent = directoryPart(path);
    if (!parent.empty()) parent.pop_back();
    return parent;
}

// Each of the four selective bits that an entry carries must also be in the mask. A hidden folder
// needs both Hidden and Directory; with Directory alone the Hidden bit is left over and the entry
// is refused. Other bits, such as Archive, do not matter.
bool passesMask(unsigned attributes, unsigned mask) {
    const unsigned selective = attr::Hidden | attr::System | attr::VolumeLabel | attr::Directory;
    return (attributes & selective & ~mask) == 0;
}

// A folder of the tree, held by its path with every link replaced; each call goes through the
// tree by the path of the entry in it, a link at that entry not followed.
class MemoryFolder final : public OpenFolder {
public:
    // Only a reference to the tree is kept, so the tree must outlive the folder.
    MemoryFolder(const MemoryTree& tree, std::string path)
        : m_tree(tree), m_path(std::move(path)) {}

    [[nodiscard]] const std::string& path() const override { return m_path; }
    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcard,
                                                   unsigned attributeMask) const override {
        return m_tree.find(pathInFolder(*this, wildcard), attributeMask);
    }
    [[nodiscard]] std::unique_ptr<OpenFolder> openSubFolder(
        const std::string& name) const override {
        std::string path = pathInFolder(*this, name);
        // Only a plain folder opens. A link is reported as a link and a mounted folder as mounted,
        // so both give null here, even where the link leads to a folder.
        if (m_tree.entryKind(path) != EntryKind::Folder) return nullptr;
        return std::make_unique<MemoryFolder>(m_tree, std::move(path));
    }
    [[nodiscard]] bool deleteFile(const std::string& name) const override {
        return m_tree.deleteFile(pathInFolder(*this, name));
    }
    [[nodiscard]] bool removeSubFolder(const std::string& name) const override {
        return m_tree.removeDirectory(pathInFolder(*this, name));
    }
    [[nodiscard]] bool holds(const std::string& name) const override {
        return m_tree.has(pathInFolder(*this, name));
    }

private:
    const MemoryTree& m_tree;
    std::string m_path;
};

}  // namespace

std::unique_ptr<OpenFolder> MemoryTree::openFolder(const std::string& path) const {
    // The last link is followed as well, so the folder is held by a path free of links, and
    // replacing or deleting the link later does not move it.
    const auto folder = resolved(folderPathText(path), true);
    const Node* found = node(folder);
    if (found == nullptr || found->kind != Kind::Folder) return nullptr;
    return std::make_unique<MemoryFolder>(*this, *folder);
}

// Walks the path part by part, moving each from rest to done. If "/a" is a link to "/x/y", then
// "/a/b" becomes "/x/y/b" with done empty again, and the walk starts over. A part that does not
// exist is kept as it stands, so a result does not prove that the entry exists; node() tells that.
std::optional<std::string> MemoryTree::resolved(const std::string& path, bool followLast) const {
    std::string rest = path;
    std::string done;
    int links = 0;
    while (!rest.empty()) {
        // The search starts at 1 to pass the leading slash: "/a/b" splits into "/a" and "/b".
        const std::size_t slash = rest.find('/', 1);
        const std::string part = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        const auto found = m_nodes.find(done + part);
        // A link in the middle of a path must be followed to get any further. For the last part
        // the caller chooses, so that deleting or classifying an entry can act on the link itself.
        const bool follow = rest.empty() ? followLast : true;
        if (found == m_nodes.end() || found->second.kind != Kind::Link || !follow) {
            done += part;
            continue;
        }
        // The 41st link gives up, which also ends the walk for links that lead to each other in a
        // circle.
        if (++links > kMostLinks) return std::nullopt;
        // Link targets have to be absolute, because done is dropped and the target is looked up
        // from the root.
        rest = found->second.target + rest;
        done.clear();
    }
    return done;
}

// The pointer goes into the map and is valid only until that entry is erased.
const MemoryTree::Node* MemoryTree::node(const std::optional<std::string>& path) const {
    if (!path) return nullptr;
    const auto found = m_nodes.find(*path);
    return found == m_nodes.end() ? nullptr : &found->second;
}

std::vector<DirectoryEntry> MemoryTree::find(std::string_view wildcardPath,
                                             unsigned attributeMask) const {
    // Every search is recorded as it was asked for, even one that finds no folder; m_listed
    // receives only folders really listed, by their resolved path.
    m_searches.emplace_back(wildcardPath);
    const auto folder = resolved(parentOf(std::string(wildcardPath)), true);
    const std::string wildcard = fileNamePart(wildcardPath);
    const Node* listed = node(folder);
    if (listed == nullptr || listed->kind != Kind::Folder) return {};
    m_listed.push_back(*folder);
    std::vector<DirectoryEntry> entries;
    // The dot entries are no nodes of the tree, so they are added by hand, subject to the wildcard
    // but not to the mask.
    for (const char* dots : {".", ".."}) {
        if (matchesWildcard(dots, wildcard)) entries.push_back({dots, attr::Directory});
    }
    for (const auto& [path, entry] : m_nodes) {  // a map walks in byte order
        // The second condition keeps the root, its own parent, out of its own listing.
        if (parentOf(path) != *folder || path == *folder) continue;
        const std::string name = fileNamePart(path);
        // A link is listed like a file, without the Directory bit, even when it leads to a folder.
        unsigned attributes = entry.kind == Kind::Folder ? attr::Directory : attr::Archive;
        if (name.front() == '.') attributes |= attr::Hidden;
        if (matchesWildcard(name, wildcard) && passesMask(attributes, attributeMask)) {
            entries.push_back({name, attributes});
        }
    }
    return entries;
}

bool MemoryTree::hasChildren(const std::string& path) const {
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&](const auto& entry) {
        return entry.first != path && parentOf(entry.first) == path;
    });
}

bool MemoryTree::exists(const std::string& path) const {
    // Follows the last link, so a link whose target is missing does not count as existing,
    // although entryKind() still reports it as a link.
    return node(resolved(path, true)) != nullptr;
}

bool MemoryTree::deleteFile(const std::string& path) const {
    // The last link is not followed, so deleting a link removes the link and leaves its target in
    // place.
    const auto target = resolved(path, false);
    const Node* found = node(target);
    if (found == nullptr || found->kind == Kind::Folder || found->readOnly) return false;
    // target is a copy of the path, so it can still be recorded after the erase, whereas found
    // must not be used any more.
    m_nodes.erase(*target);
    m_deletedFiles.push_back(*target);
    return true;
}

EntryKind MemoryTree::entryKind(const std::string& path) const {
    const Node* found = node(resolved(path, false));
    if (found == nullptr) return EntryKind::Missing;
    if (found->kind == Kind::Link) return EntryKind::Link;
    if (found->kind == Kind::File) return EntryKind::Other;
    // A mounted folder is told apart from a plain one, which is what makes openSubFolder() refuse
    // it.
    return found->mounted ? EntryKind::MountedFolder : EntryKind::Folder;
}

bool MemoryTree::removeDirectory(const std::string& path) const {
    const auto target = resolved(path, false);
    const Node* found = node(target);
    // As on a real disk, a folder must be empty to be removed, and a link to a folder is refused
    // because the link itself is no folder.
    if (found == nullptr || found->kind != Kind::Folder || hasChildren(*target)) return false;
    // Pinned folders are compared by resolved path and stay even when empty, which lets a test
    // play out a removal that fails.
    if (std::find(m_pinned.begin(), m_pinned.end(), *target) != m_pinned.end()) return false;
    m_nodes.erase(*target);
    m_removedFolders.push_back(*target);
    return true;
}

// This call and the others below that throw have no counterpart in the tree. Throwing makes a test
// that reaches them fail visibly, where an empty result could pass for a real one.
std::unique_ptr<InputFile> MemoryTree::openForReading(const std::string&) const {
    throw std::logic_error("not used");
}
std::unique_ptr<OutputFile> MemoryTree::createForWriting(const std::string&) const {
    throw std::logic_error("not used");
}
std::unique_ptr<OutputDirectory> MemoryTree::openOutputDirectory(const std::string&) const {
    throw std::logic_error("not used");
}
std::string MemoryTree::readWholeFile(const std::string&) const {
    throw std::logic_error("not used");
}
void MemoryTree::replaceFile(const std::string&, const std::string&) const {
    throw std::logic_error("not used");
}

void MemoryTree::createDirectories(const std::string&) const {
    throw std::logic_error("not used");
}

}  // namespace tolvane::test
