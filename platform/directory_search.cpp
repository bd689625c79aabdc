// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/file_attributes.h"
#include "platform/path_text.h"
#include "platform/wildcard.h"

namespace tolvane {

namespace {

// Lists directory entries by wildcard and attribute mask. The two search functions differ in how
// they open the directory, by path or relative to a held descriptor; both then hand the stream to
// listDirectory, which matches names first, derives attributes from entry type and name, and drops
// what the mask does not allow. A directory that cannot be opened gives an empty list, not an
// error. entryAttributes works apart from them, on one path, and alone sets ReadOnly.
constexpr unsigned kMaskedAttributes =
    attr::Hidden | attr::System | attr::VolumeLabel | attr::Directory;

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

bool isDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// Every masked bit an entry carries must also be in the mask. With mask Hidden (2), a hidden
// folder (2 | 16 = 18) leaves 16 and is dropped; a plain file (32) passes even mask 0.
bool passesMask(unsigned attributes, unsigned mask) {
    return (attributes & kMaskedAttributes & ~mask) == 0;
}

unsigned typeAttributes(mode_t mode) {
    if (S_ISDIR(mode)) return attr::Directory;
    if (S_ISREG(mode) || S_ISLNK(mode)) return attr::Archive;
    return attr::System;
}

unsigned nameAttributes(std::string_view name) {
    return name.starts_with('.') && !isDotEntry(name) ? attr::Hidden : 0;
}

// A bare file name has no directory part, and openat refuses an empty path with ENOENT.
std::string directoryToOpen(const std::string& directory) {
    return directory.empty() ? std::string(".") : directory;
}

// A link to a folder is followed, as a file manager does; the deletion walk opens each folder
// itself, never through a link.
DirectoryHandle openDirectory(int directory, const char* path) {
    const int descriptor = openat(directory, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    DirectoryHandle handle(fdopendir(descriptor));
    // Once fdopendir succeeds, closedir closes the descriptor too; only after a failure must it be
    // closed here.
    if (!handle) close(descriptor);
    return handle;
}

// At the root, ".." is the same inode on the same device, so the answer is false. A failed stat
// counts as having a parent, which keeps the dot entries listed.
bool hasParent(int descriptor) {
    struct stat self {};
    struct stat parent {};
    if (fstat(descriptor, &self) != 0 || fstatat(descriptor, "..", &parent, 0) != 0) return true;
    return self.st_dev != parent.st_dev || self.st_ino != parent.st_ino;
}

// The d_type answers the common case; only file systems that leave it out cost a stat.
unsigned entryTypeAttributes(int directory, const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return attr::Directory;
        case DT_REG:
        case DT_LNK:
            return attr::Archive;
        case DT_UNKNOWN: {
            struct stat status {};
            // An entry that vanished since readdir gets no type bits, so no mask drops it for its
            // type.
            if (fstatat(directory, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return 0;
            return typeAttributes(status.st_mode);
        }
        default:
            return attr::System;
    }
}

// The entries of the open directory, by the rules of DirectorySearch::find.
std::vector<DirectoryEntry> listDirectory(DIR* directory, std::string_view wildcard,
                                          unsigned attributeMask) {
    std::vector<DirectoryEntry> entries;
    const int descriptor = dirfd(directory);
    auto offer = [&](std::string_view name, unsigned attributes) {
        if (passesMask(attributes, attributeMask))
            entries.push_back({std::string(name), attributes});
    };
    if (hasParent(descriptor)) {
        for (const std::string_view dot : {".", ".."}) {
            if (matchesWildcard(dot, wildcard)) offer(dot, attr::Directory);
        }
    }
    while (const dirent* entry = readdir(directory)) {
        // The view points into storage that the next readdir may overwrite; offer copies the name
        // before then.
        const std::string_view name = entry->d_name;
        // The dot entries were already decided above. Matching comes before the type lookup, so a
        // name that does not match never costs a stat.
        if (isDotEntry(name) || !matchesWildcard(name, wildcard)) continue;
        offer(name, entryTypeAttributes(descriptor, *entry) | nameAttributes(name));
    }
    return entries;
}

}  // namespace

std::vector<DirectoryEntry> PosixDirectorySearch::find(std::string_view wildcardPath,
                                                       unsigned attributeMask) const {
    const DirectoryHandle directory =
        openDirectory(AT_FDCWD, directoryToOpen(directoryPart(wildcardPath)).c_str());
    if (!directory) return {};
    return listDirectory(directory.get(), fileNamePart(wildcardPath), attributeMask);
}

std::vector<DirectoryEntry> searchOpenDirectory(int descriptor, std::string_view wildcard,
                                                unsigned attributeMask) {
    // A listing of its own: the held descriptor's position stays untouched for the next one.
    const DirectoryHandle directory = openDirectory(descriptor, ".");
    if (!directory) return {};
    return listDirectory(directory.get(), wildcard, attributeMask);
}

unsigned entryAttributes(const std::string& path, std::string_view name) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return 0;
    unsigned attributes = typeAttributes(status.st_mode) | nameAttributes(name);
    // Tests the owner's write bit, not the current user's access: mode 0444 gives ReadOnly, 0644
    // does not.
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0) attributes |= attr::ReadOnly;
    return attributes;
}

}  // namespace tolvane
