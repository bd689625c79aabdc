// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// An index file path from any bytes: the names and paths made from it keep to their rules
// whatever the bytes, valid UTF-8 or not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/recording_columns.h"
#include "operations/recording_folder_removal.h"
#include "platform/path_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Splits the input into a title and an index path, then checks the naming helpers in turn: the
// title made safe, the path cut into directory and name, the base name, and finally the folder,
// data file and export name. Strings from the earlier stages serve as the expected values for the
// later ones.
constexpr std::string_view kUnsafe = "\\/:*?\"<>|";

bool safeInFileName(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and every
    // non-ASCII title would fail.
    return static_cast<unsigned char>(c) >= 0x20 && kUnsafe.find(c) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    const auto parts = fuzz::pieces(fuzz::asText(data, size), 2);
    const std::string& title = parts[0];
    const std::string& indexPath = parts[1];

    const std::string safe = fileNameSafe(title);
    fuzz::require(safe.size() == title.size(), "a safe name keeps its length");
    fuzz::require(std::all_of(safe.begin(), safe.end(), safeInFileName), "a safe name is safe");

    const std::string directory = directoryPart(indexPath);
    const std::string name = fileNamePart(indexPath);
    fuzz::require(directory + name == indexPath, "directory and name make the path");
    fuzz::require(name.find(kPathSeparator) == std::string::npos, "a name has no separator");

    const std::string base = recordingBaseName(name);
    fuzz::require(name.starts_with(base), "the base name is the name's front");
    // An empty base would pass the prefix check above, so this one demands some base for any name
    // that has bytes.
    fuzz::require(name.empty() == base.empty(), "a name has a base name");
    if (fuzz::isValidUtf8(name)) fuzz::require(fuzz::isValidUtf8(base), "whole characters");

    // The folder a deletion removes lies in the index file's own directory.
    const std::string folder = recordingFolderPath(indexPath);
    fuzz::require(folder == directory + base, "the folder sits beside the index file");
    fuzz::require(dataFilePath(directory, name) == folder + kPathSeparator + base + ".m2p",
                  "the data file lies in the folder");
    const std::string exported = exportName(title, name);
    fuzz::require(exported.ends_with("_" + base), "export name ends with the base name");
    // Takes off the underscore and the base: "News_REC1" with base "REC1" leaves 9 - 4 - 1 = 4
    // bytes, "News". The ending is checked first because the subtraction would wrap on a shorter
    // name.
    const std::string front = exported.substr(0, exported.size() - base.size() - 1);
    fuzz::require(safe.starts_with(front), "export name starts with the safe title");
    // An uncut title passes at any length; a shortened one must have brought the whole name within
    // the limit.
    fuzz::require(front == safe || exported.size() <= kExportNameBytes,
                  "only a title too long for a file name is cut");
    if (fuzz::isValidUtf8(title)) fuzz::require(fuzz::isValidUtf8(front), "cut at a character");
    return 0;
}
