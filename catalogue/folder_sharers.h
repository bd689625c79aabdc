// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolvane {

class DirectorySearch;

// Which index files of a directory name the same recording folder ("N.svi" and a copy
// "N (backup).svi" both name "N"), for a run over many rows: each directory is searched once,
// when a row of it is first asked about, so a run over a thousand rows of a long listing does
// not read the directory a thousand times. Index files the run removes are forgotten.
class FolderSharers {
public:
    explicit FolderSharers(const DirectorySearch& search) : m_search(search) {}

    // The index files of dir (empty or ending in "/") other than indexFileName, folders left
    // out, that name the folder indexFileName names, in the search's order; empty when the
    // folder is its alone.
    [[nodiscard]] std::vector<std::string> others(const std::string& dir,
                                                  const std::string& indexFileName);

    // indexFileName of dir is gone and names its folder no longer.
    void forget(const std::string& dir, const std::string& indexFileName);

private:
    using ByFolder = std::map<std::string, std::vector<std::string>>;

    ByFolder& folders(const std::string& dir);

    const DirectorySearch& m_search;
    std::map<std::string, ByFolder> m_byDirectory;
};

}  // namespace tolvane
