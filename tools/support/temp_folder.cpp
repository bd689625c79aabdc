// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tolvane {

// Makes uniquely named folders with mkdtemp and ties one to an object's lifetime: TempFolder keeps
// the path that makePrivateFolder returns and removes that tree at its end.
std::string makePrivateFolder(const std::string& parent, const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    const std::string directory =
        !parent.empty() ? parent : (base != nullptr && *base != '\0' ? base : "/tmp");
    const std::string pattern = directory + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy;
    // pattern stays whole for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " +
                                 std::strerror(errno));
    return name.data();
}

TempFolder::TempFolder(const std::string& prefix) : m_path(makePrivateFolder({}, prefix)) {}

TempFolder::~TempFolder() {
    // With an error_code remove_all reports failure there instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace tolvane
