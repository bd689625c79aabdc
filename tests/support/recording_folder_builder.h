// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

namespace tolvane::test {

class TempDir;

// Makes a recording folder in a TempDir and writes named segment files into it, each at once:
//   RecordingFolderBuilder folder(dir, "200503072105001");
//   folder.segment("200503072105001.m2p", "abc").segmentOfSize("200503072105001_1.m2p", 1 << 20);
class RecordingFolderBuilder {
public:
    // Creates dir/name (and its parents) when it does not exist yet.
    RecordingFolderBuilder(const TempDir& dir, const std::string& name);

    // Writes a segment file with exactly this content, replacing one of the same name.
    RecordingFolderBuilder& segment(const std::string& fileName, const std::string& content);

    // Writes a segment file of size bytes of patternOf(size, fileName).
    RecordingFolderBuilder& segmentOfSize(const std::string& fileName, std::size_t size);

    // The folder's path, without a trailing separator.
    [[nodiscard]] const std::string& path() const { return m_path; }

    // path() + "/" + fileName.
    [[nodiscard]] std::string file(const std::string& fileName) const;

    // size bytes that differ from file to file, so a join in the wrong order shows.
    [[nodiscard]] static std::string patternOf(std::size_t size, const std::string& fileName);

private:
    std::string m_path;
};

}  // namespace tolvane::test
