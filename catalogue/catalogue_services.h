// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

class DirectorySearch;
class FileSystem;
class TextCollator;

// What a listing reaches outside the core through; none owned.
struct CatalogueServices {
    const DirectorySearch& search;
    const FileSystem& files;
    // Case-sensitive, for sorting the list.
    const TextCollator& collator;
};

}  // namespace tolvane
