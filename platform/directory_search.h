#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Finds the entries that a wildcard path names, as the system's directory search does.
class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;

    // Returns the names (without directory) of the entries of the directory part of
    // wildcardPath whose name matches its last part and whose attributes pass attributeMask
    // (an entry is left out when it carries Hidden, System, VolumeLabel or Directory and the mask
    // does not). Where the directory has a parent, "." and ".." come first when they match; then
    // the file system's order. A missing directory yields nothing.
    [[nodiscard]] virtual std::vector<std::string> find(std::string_view wildcardPath,
                                                        unsigned attributeMask) const = 0;
};

// The real directory search over POSIX directories.
class PosixDirectorySearch final : public DirectorySearch {
public:
    [[nodiscard]] std::vector<std::string> find(std::string_view wildcardPath,
                                                unsigned attributeMask) const override;
};

// The attributes of one directory entry: Directory for a directory (never for a link to one),
// Hidden for a name starting with ".", ReadOnly when the owner may not write it, System for
// devices, sockets and pipes, Archive for regular files.
[[nodiscard]] unsigned entryAttributes(const std::string& path, std::string_view name);

}  // namespace tolvane
