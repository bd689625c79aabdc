// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/tree_snapshot.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace tolvane::test {

namespace {

namespace fs = std::filesystem;

std::string contentDigest(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(stream),
                              std::istreambuf_iterator<char>()};
    return std::to_string(std::hash<std::string>{}(content));
}

std::string describe(const fs::path& entry) {
    struct stat status {};
    if (::lstat(entry.c_str(), &status) != 0) throw std::runtime_error("lstat " + entry.string());
    std::string text = "mode=" + std::to_string(status.st_mode);
    // A directory's own time moves with every temporary made and removed in it; its entries
    // tell what matters.
    if (S_ISDIR(status.st_mode)) return text;
    text += " size=" + std::to_string(status.st_size) +
            " mtime=" + std::to_string(status.st_mtim.tv_sec) + "." +
            std::to_string(status.st_mtim.tv_nsec);
    if (S_ISREG(status.st_mode)) text += " digest=" + contentDigest(entry);
    return text;
}

}  // namespace

TreeSnapshot snapshotTree(const std::string& directory) {
    TreeSnapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        // Lexically: fs::relative would resolve links and file one under its target's name.
        snapshot[entry.path().lexically_relative(directory).string()] = describe(entry.path());
    }
    return snapshot;
}

}  // namespace tolvane::test
