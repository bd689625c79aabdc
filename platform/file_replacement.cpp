// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

// Works out the names around a file replacement: the file a chain of links leads to, the pattern
// for a temporary beside it, and which leftovers of that pattern may be deleted. The mark and the
// random length serve both the pattern and the cleanup, so changing them leaves older leftovers
// unrecognised. Cleanup is best effort: a directory that cannot be opened or a file that cannot be
// removed is passed over silently.
constexpr const char* kTemporaryMark = ".tolvane-";
constexpr std::size_t kRandomLength = 6;  // mkstemp's XXXXXX
constexpr int kMostLinks = 40;            // as the kernel's own limit
constexpr std::time_t kStaleSeconds = 10 * 60;

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

bool readLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        // readlink cuts a long target without an error, so a completely filled buffer may be
        // incomplete. A target of 256 bytes is therefore read again with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kRandomLength) return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string linkTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat status {};
        std::string target;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
            !readLink(current, target) || target.empty()) {
            return current;
        }
        // A relative target counts from the link's own directory: /a/link holding b/c leads to
        // /a/b/c.
        current = target.front() == kPathSeparator ? target : directoryPart(current) + target;
    }
    // Reached after 40 links, as in a loop; the result may then still be a link.
    return current;
}

// For notes.txt this gives notes.txt.tolvane-XXXXXX; mkstemp requires the X's at the end.
std::string temporaryPattern(const std::string& path) {
    return path + kTemporaryMark + std::string(kRandomLength, 'X');
}

void removeStaleTemporaries(const std::string& path) {
    const std::string directory = directoryPart(path);
    const Descriptor held(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (held.get() >= 0) removeStaleTemporariesIn(held.get(), fileNamePart(path) + kTemporaryMark);
}

void removeStaleTemporariesIn(int directory, const std::string& prefix) {
    // closedir closes the descriptor it reads, so it reads one of its own.
    Descriptor own(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (own.get() < 0) return;
    const std::unique_ptr<DIR, DirectoryCloser> entries(::fdopendir(own.get()));
    if (!entries) return;
    // The stream now closes this descriptor, so own must let go of it to avoid a second close.
    static_cast<void>(own.release());
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        struct stat status {};
        if (::fstatat(directory, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || now - status.st_mtime < kStaleSeconds) {
            continue;
        }
        ::unlinkat(directory, entry->d_name, 0);
    }
}

}  // namespace tolvane
