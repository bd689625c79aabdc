// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/index_record.h"

namespace tolvane::test {

class TempDir;

// Builds an index file with sensible defaults and the fields a test chooses, and optionally the
// recording folder beside it with its segment files.
class IndexFileBuilder {
public:
    IndexFileBuilder();

    IndexFileBuilder& channel(std::uint16_t inputKind, std::uint16_t channelNumber);
    IndexFileBuilder& station(std::string name);
    IndexFileBuilder& title(std::string title);
    IndexFileBuilder& user(std::string name);
    IndexFileBuilder& start(std::uint16_t year, std::uint16_t month, std::uint16_t dayOfWeek,
                            std::uint16_t day, std::uint16_t hour, std::uint16_t minute);
    IndexFileBuilder& duration(std::uint16_t seconds);
    IndexFileBuilder& size(std::int64_t bytes);

    // Asks for the recording folder, even when it holds no segment.
    IndexFileBuilder& recordingFolder();

    // Adds a segment file to the recording folder (which implies the folder).
    IndexFileBuilder& segment(std::string fileName, std::string content);

    [[nodiscard]] const IndexRecord& record() const { return m_record; }
    [[nodiscard]] IndexRecord& record() { return m_record; }

    // Writes dir/<name>.svi and, when asked for, the folder named by the first 15 characters of
    // "<name>.svi" with the segments; returns the index file's path.
    std::string writeTo(const TempDir& dir, const std::string& name) const;

private:
    IndexRecord m_record;
    std::vector<std::pair<std::string, std::string>> m_segments;
    bool m_folder = false;
};

}  // namespace tolvane::test
