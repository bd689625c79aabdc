// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tolvane {

class FileSystem;
class InputFile;

// The fields Tolvane reads from the leading 8,192-byte block of an index file (.svi).
// Texts are decoded from CP932 to UTF-8.
struct IndexRecord {
    static constexpr std::size_t kBlockSize = 8192;

    std::uint16_t ChannelNumber = 0;
    std::uint16_t InputKind = 0;
    std::string StationName;
    std::string ProgrammeTitle;
    std::uint16_t StartYear = 0;
    std::uint16_t StartMonth = 0;
    std::uint16_t StartDayOfWeek = 0;
    std::uint16_t StartDay = 0;
    std::uint16_t StartHour = 0;
    std::uint16_t StartMinute = 0;
    std::uint16_t DurationSeconds = 0;
    std::int64_t SizeBytes = 0;
    std::string UserName;

    friend bool operator==(const IndexRecord&, const IndexRecord&) = default;
};

// Byte offsets and sizes of the fields within the block.
namespace index_layout {
inline constexpr std::size_t ChannelNumber = 0x0008;
inline constexpr std::size_t InputKind = 0x000A;
inline constexpr std::size_t StationName = 0x000C;
inline constexpr std::size_t StationNameSize = 260;
inline constexpr std::size_t ProgrammeTitle = 0x0110;
inline constexpr std::size_t ProgrammeTitleSize = 3072;
inline constexpr std::size_t StartYear = 0x1214;
inline constexpr std::size_t StartMonth = 0x1216;
inline constexpr std::size_t StartDayOfWeek = 0x1218;
inline constexpr std::size_t StartDay = 0x121A;
inline constexpr std::size_t StartHour = 0x121C;
inline constexpr std::size_t StartMinute = 0x121E;
inline constexpr std::size_t DurationSeconds = 0x136C;
inline constexpr std::size_t SizeBytes = 0x1378;
inline constexpr std::size_t UserName = 0x1D08;
inline constexpr std::size_t UserNameSize = 760;
}  // namespace index_layout

// Decodes a block; a shorter block reads as if zero-filled to 8,192 bytes.
[[nodiscard]] IndexRecord decodeIndexRecord(std::span<const std::byte> block);

// Reads the first 8,192 bytes of the file at path and decodes them; throws IoError.
[[nodiscard]] IndexRecord ReadIndexRecord(const FileSystem& files, const std::string& path);

// Reads the first 8,192 bytes of an open file and decodes them; throws IoError.
[[nodiscard]] IndexRecord ReadIndexRecord(InputFile& file);

}  // namespace tolvane
