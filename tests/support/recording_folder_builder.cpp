// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/recording_folder_builder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace tolvane::test {

// Makes one folder and fills it with files whose content is either given or a pattern built from
// the file's name. segmentOfSize makes the pattern and hands it to segment, which writes the file
// and returns the builder, so calls can be chained.
RecordingFolderBuilder::RecordingFolderBuilder(const TempDir& dir, const std::string& name)
    : m_path(dir.makeFolder(name)) {}

RecordingFolderBuilder& RecordingFolderBuilder::segment(const std::string& fileName,
                                                        const std::string& content) {
    std::ofstream out(file(fileName), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the stream's buffer, so an error that shows only then, such as a full disk,
    // is still seen by the test that follows.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file(fileName));
    return *this;
}

RecordingFolderBuilder& RecordingFolderBuilder::segmentOfSize(const std::string& fileName,
                                                              std::size_t size) {
    return segment(fileName, patternOf(size, fileName));
}

std::string RecordingFolderBuilder::file(const std::string& fileName) const {
    return m_path + "/" + fileName;
}

std::string RecordingFolderBuilder::patternOf(std::size_t size, const std::string& fileName) {
    const std::string unit = fileName + "|";
    std::string bytes;
    // Whole units are added until size is reached and the surplus is cut: 5 bytes for "a.m" grow
    // to "a.m|a.m|" and end as "a.m|a". The reserve covers that surplus.
    bytes.reserve(size + unit.size());
    while (bytes.size() < size) bytes += unit;
    bytes.resize(size);
    return bytes;
}

}  // namespace tolvane::test
