// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/index_file_builder.h"

#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"
#include "tools/index_writer/index_file_writer.h"

namespace tolvane::test {

// Fills one index record with defaults, lets chained setters replace chosen fields, and writes the
// result to disk in writeTo(). The setters return the builder itself and touch memory only, so
// they can come in any order before writeTo(), and the last value given to a field wins. Segments
// and the wish for a folder are kept beside the record. writeTo() changes none of this, so one
// builder can write several recordings under different names.
IndexFileBuilder::IndexFileBuilder() {
    m_record.ChannelNumber = 8;
    m_record.StationName = "フジテレビ";
    m_record.ProgrammeTitle = "ニュース";
    m_record.StartYear = 2005;
    m_record.StartMonth = 3;
    m_record.StartDayOfWeek = 1;
    m_record.StartDay = 7;
    m_record.StartHour = 21;
    m_record.StartMinute = 5;
    m_record.DurationSeconds = 3725;
    m_record.SizeBytes = 734003200;
    m_record.UserName = "太郎";
}

IndexFileBuilder& IndexFileBuilder::channel(std::uint16_t inputKind, std::uint16_t channelNumber) {
    m_record.InputKind = inputKind;
    m_record.ChannelNumber = channelNumber;
    return *this;
}

IndexFileBuilder& IndexFileBuilder::station(std::string name) {
    m_record.StationName = std::move(name);
    return *this;
}

IndexFileBuilder& IndexFileBuilder::title(std::string title) {
    m_record.ProgrammeTitle = std::move(title);
    return *this;
}

IndexFileBuilder& IndexFileBuilder::user(std::string name) {
    m_record.UserName = std::move(name);
    return *this;
}

// The weekday is stored as given, not derived from the date, so a test that moves the date has to
// pass one that fits. The default, 7 March 2005, was a Monday, given as 1.
IndexFileBuilder& IndexFileBuilder::start(std::uint16_t year, std::uint16_t month,
                                          std::uint16_t dayOfWeek, std::uint16_t day,
                                          std::uint16_t hour, std::uint16_t minute) {
    m_record.StartYear = year;
    m_record.StartMonth = month;
    m_record.StartDayOfWeek = dayOfWeek;
    m_record.StartDay = day;
    m_record.StartHour = hour;
    m_record.StartMinute = minute;
    return *this;
}

IndexFileBuilder& IndexFileBuilder::duration(std::uint16_t seconds) {
    m_record.DurationSeconds = seconds;
    return *this;
}

IndexFileBuilder& IndexFileBuilder::size(std::int64_t bytes) {
    m_record.SizeBytes = bytes;
    return *this;
}

IndexFileBuilder& IndexFileBuilder::recordingFolder() {
    m_folder = true;
    return *this;
}

IndexFileBuilder& IndexFileBuilder::segment(std::string fileName, std::string content) {
    m_folder = true;
    m_segments.emplace_back(std::move(fileName), std::move(content));
    return *this;
}

std::string IndexFileBuilder::writeTo(const TempDir& dir, const std::string& name) const {
    const std::string indexName = name + ".svi";
    const std::string path = dir.write(indexName, encodeIndexRecord(m_record));
    // The cut counts the extension too. A 12-character name gives 16 characters, so the folder
    // loses the final i; with 11 characters the cut would leave the index file's own name, so
    // tests that want a folder need a name of 12 or more.
    const std::string folder = firstCharacters(indexName, 15);
    if (m_folder) dir.makeFolder(folder);
    for (const auto& [fileName, content] : m_segments) dir.write(folder + "/" + fileName, content);
    return path;
}

}  // namespace tolvane::test
