// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/index_record.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

// Reads bytes past the end of a short block as zero, without copying the block.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::byte> bytes)
        : m_bytes(bytes.first(std::min(bytes.size(), IndexRecord::kBlockSize))) {}

    [[nodiscard]] std::uint16_t uint16(std::size_t offset) const {
        return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
    }

    [[nodiscard]] std::int64_t int64(std::size_t offset) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) value |= std::uint64_t{byte(offset + i)} << (8 * i);
        // Two's complement by definition since C++20.
        return static_cast<std::int64_t>(value);
    }

    // The bytes up to the first zero byte, or the whole field when it has none.
    [[nodiscard]] std::string text(std::size_t offset, std::size_t size) const {
        if (offset >= m_bytes.size()) return {};
        const auto field = m_bytes.subspan(offset, std::min(size, m_bytes.size() - offset));
        const auto* begin = reinterpret_cast<const char*>(field.data());
        const auto* end = std::find(begin, begin + field.size(), '\0');
        return decodeCp932(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }

private:
    [[nodiscard]] unsigned byte(std::size_t offset) const {
        return offset < m_bytes.size() ? std::to_integer<unsigned>(m_bytes[offset]) : 0;
    }

    std::span<const std::byte> m_bytes;
};

}  // namespace

IndexRecord decodeIndexRecord(std::span<const std::byte> bytes) {
    namespace at = index_layout;
    const BlockReader block(bytes);
    IndexRecord record;
    record.ChannelNumber = block.uint16(at::ChannelNumber);
    record.InputKind = block.uint16(at::InputKind);
    record.StationName = block.text(at::StationName, at::StationNameSize);
    record.ProgrammeTitle = block.text(at::ProgrammeTitle, at::ProgrammeTitleSize);
    record.StartYear = block.uint16(at::StartYear);
    record.StartMonth = block.uint16(at::StartMonth);
    record.StartDayOfWeek = block.uint16(at::StartDayOfWeek);
    record.StartDay = block.uint16(at::StartDay);
    record.StartHour = block.uint16(at::StartHour);
    record.StartMinute = block.uint16(at::StartMinute);
    record.DurationSeconds = block.uint16(at::DurationSeconds);
    record.SizeBytes = block.int64(at::SizeBytes);
    record.UserName = block.text(at::UserName, at::UserNameSize);
    return record;
}

IndexRecord ReadIndexRecord(const FileSystem& files, const std::string& path) {
    return ReadIndexRecord(*files.openForReading(path));
}

IndexRecord ReadIndexRecord(InputFile& file) {
    std::array<std::byte, IndexRecord::kBlockSize> block;  // only the filled front is decoded
    std::size_t filled = 0;
    // A read may return less than asked before the end; only 0 means the end.
    while (filled < block.size()) {
        const std::size_t count = file.read(std::span(block).subspan(filled));
        if (count == 0) break;
        filled += count;
    }
    return decodeIndexRecord(std::span(block).first(filled));
}

}  // namespace tolvane
