#include "catalogue/index_record.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

using Block = std::array<std::byte, IndexRecord::kBlockSize>;

std::uint16_t readUint16(const Block& block, std::size_t offset) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(block[offset]) |
                                      (std::to_integer<unsigned>(block[offset + 1]) << 8));
}

std::int64_t readInt64(const Block& block, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value |= std::uint64_t{std::to_integer<unsigned>(block[offset + i])} << (8 * i);
    }
    // Two's complement by definition since C++20.
    return static_cast<std::int64_t>(value);
}

// The bytes up to the first zero byte, or the whole field when it has none.
std::string readText(const Block& block, std::size_t offset, std::size_t size) {
    const auto* begin = reinterpret_cast<const char*>(block.data() + offset);
    const auto* end = std::find(begin, begin + size, '\0');
    return decodeCp932(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

}  // namespace

IndexRecord decodeIndexRecord(std::span<const std::byte> bytes) {
    Block block{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());

    namespace at = index_layout;
    IndexRecord record;
    record.ChannelNumber = readUint16(block, at::ChannelNumber);
    record.InputKind = readUint16(block, at::InputKind);
    record.StationName = readText(block, at::StationName, at::StationNameSize);
    record.ProgrammeTitle = readText(block, at::ProgrammeTitle, at::ProgrammeTitleSize);
    record.StartYear = readUint16(block, at::StartYear);
    record.StartMonth = readUint16(block, at::StartMonth);
    record.StartDayOfWeek = readUint16(block, at::StartDayOfWeek);
    record.StartDay = readUint16(block, at::StartDay);
    record.StartHour = readUint16(block, at::StartHour);
    record.StartMinute = readUint16(block, at::StartMinute);
    record.DurationSeconds = readUint16(block, at::DurationSeconds);
    record.SizeBytes = readInt64(block, at::SizeBytes);
    record.UserName = readText(block, at::UserName, at::UserNameSize);
    return record;
}

IndexRecord ReadIndexRecord(const FileSystem& files, const std::string& path) {
    Block block{};
    std::size_t filled = 0;
    {
        auto file = files.openForReading(path);
        // A read may return less than asked before the end; only 0 means the end.
        while (filled < block.size()) {
            const std::size_t count = file->read(std::span(block).subspan(filled));
            if (count == 0) break;
            filled += count;
        }
    }
    return decodeIndexRecord(std::span(block).first(filled));
}

}  // namespace tolvane
