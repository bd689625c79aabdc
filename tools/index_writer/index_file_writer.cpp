// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/index_writer/index_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/text_codec.h"

namespace tolvane {

namespace {

// Lays a record out as one fixed-size binary block and writes it as the whole content of a file.
// encodeIndexRecord starts from a zeroed block, and the put helpers overwrite parts of it at the
// offsets in index_layout, numbers low byte first and text as CP932. The helpers rely on each
// field lying inside kBlockSize.
void putUint16(std::string& block, std::size_t offset, std::uint16_t value) {
    block[offset] = static_cast<char>(value & 0xFF);
    block[offset + 1] = static_cast<char>(value >> 8);
}

void putInt64(std::string& block, std::size_t offset, std::int64_t value) {
    // Shifting the unsigned form gives the two's complement bytes of a negative value too.
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        block[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::size_t utf8Length(unsigned char lead) {
    // A stray continuation byte counts as length 1, so the loop in encodeField still advances on
    // malformed text.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Encodes character by character, so one without a CP932 form becomes "?" and the text is cut
// only between whole characters.
std::string encodeField(std::string_view text, std::size_t size) {
    // Text that converts and fits as a whole skips the loop below.
    if (auto whole = encodeCp932(text); whole && whole->size() <= size) return *whole;
    std::string encoded;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length =
            std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string character = encodeCp932(text.substr(i, length)).value_or("?");
        // With 3 bytes of room and two double-byte characters, the first is kept and the last byte
        // stays unused.
        if (encoded.size() + character.size() > size) break;
        encoded += character;
        i += length;
    }
    return encoded;
}

void putText(std::string& block, std::size_t offset, std::size_t size, std::string_view text) {
    const std::string encoded = encodeField(text, size);
    // Replaces as many bytes as it inserts, so the block keeps its length and the rest of the
    // field stays zero. Text that fills the field has no terminator.
    block.replace(offset, encoded.size(), encoded);
}

}  // namespace

std::string encodeIndexRecord(const IndexRecord& record) {
    namespace at = index_layout;
    std::string block(IndexRecord::kBlockSize, '\0');
    putUint16(block, at::ChannelNumber, record.ChannelNumber);
    putUint16(block, at::InputKind, record.InputKind);
    putText(block, at::StationName, at::StationNameSize, record.StationName);
    putText(block, at::ProgrammeTitle, at::ProgrammeTitleSize, record.ProgrammeTitle);
    putUint16(block, at::StartYear, record.StartYear);
    putUint16(block, at::StartMonth, record.StartMonth);
    putUint16(block, at::StartDayOfWeek, record.StartDayOfWeek);
    putUint16(block, at::StartDay, record.StartDay);
    putUint16(block, at::StartHour, record.StartHour);
    putUint16(block, at::StartMinute, record.StartMinute);
    putUint16(block, at::DurationSeconds, record.DurationSeconds);
    putInt64(block, at::SizeBytes, record.SizeBytes);
    putText(block, at::UserName, at::UserNameSize, record.UserName);
    return block;
}

void writeIndexFile(const std::string& path, const IndexRecord& record) {
    const std::string block = encodeIndexRecord(record);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    // Closing flushes the buffer, so the check after it also catches a late write failure, as well
    // as a failed open.
    out.close();
    if (!out) throw std::runtime_error("cannot write index file " + path);
}

}  // namespace tolvane
