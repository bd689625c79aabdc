// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tolvane::test {

namespace fs = std::filesystem;

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may leave read-only entries behind; make them writable so they can go.
    for (auto it = fs::recursive_directory_iterator(path(), ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    // m_folder then removes the folder with everything in it.
}

std::string TempDir::file(const std::string& name) const {
    return m_folder.file(name);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    const fs::path full = file(name);
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + full.string());
    return full.string();
}

std::string TempDir::makeFolder(const std::string& name) const {
    const fs::path full = file(name);
    fs::create_directories(full);
    return full.string();
}

}  // namespace tolvane::test
