#include "catalogue/recording_columns.h"

#include <array>

#include "platform/integer_conversion.h"
#include "platform/path_text.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

constexpr std::size_t kBaseNameLength = 15;
constexpr std::int64_t kBytesPerMegabyte = 1048576;

constexpr std::array<std::string_view, 13> kHeadings = {"",
                                                        "チャンネル",
                                                        "放送局名",
                                                        "番組名",
                                                        "日付",
                                                        "開始時刻",
                                                        "録画時間",
                                                        "サイズ",
                                                        "録画ユーザ名",
                                                        "エクスポートファイル名",
                                                        "インデックスファイル名",
                                                        "データファイル名",
                                                        ""};

constexpr std::array<std::string_view, 7> kDayLabels = {"(日)", "(月)", "(火)", "(水)",
                                                        "(木)", "(金)", "(土)"};

bool unsafeInFileName(char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

std::string channelText(const IndexRecord& r) {
    return r.InputKind != 0 ? "Line " : "TV " + toText(r.ChannelNumber);
}

std::string dateText(const IndexRecord& r) {
    return toText(r.StartYear) + "/" + toText(r.StartMonth) + "/" + toText(r.StartDay) +
           dayOfWeekLabel(r.StartDayOfWeek);
}

std::string startTimeText(const IndexRecord& r) {
    return toText(r.StartHour) + "時" + toText(r.StartMinute) + "分";
}

std::string durationText(const IndexRecord& r) {
    return toText(r.DurationSeconds / 60) + "分" + toText(r.DurationSeconds % 60) + "秒";
}

std::string sizeText(const IndexRecord& r) {
    // Integer division truncates toward zero, as the list shows negative sizes.
    return toText(r.SizeBytes / kBytesPerMegabyte) + " MB";
}

}  // namespace

std::string columnHeading(int column) {
    if (column < 0 || column >= static_cast<int>(kHeadings.size())) return {};
    return std::string(kHeadings[static_cast<std::size_t>(column)]);
}

std::string recordColumnText(const IndexRecord& record, int col) {
    switch (col) {
        case column::Channel:
            return channelText(record);
        case column::Station:
            return record.StationName;
        case column::Title:
            return record.ProgrammeTitle;
        case column::Date:
            return dateText(record);
        case column::StartTime:
            return startTimeText(record);
        case column::Duration:
            return durationText(record);
        case column::Size:
            return sizeText(record);
        case column::User:
            return record.UserName;
        default:
            return {};
    }
}

std::string dayOfWeekLabel(std::uint16_t dayOfWeek) {
    if (dayOfWeek >= kDayLabels.size()) return "(?)";
    return std::string(kDayLabels[dayOfWeek]);
}

std::string fileNameSafe(std::string_view title) {
    // In UTF-8 every byte of a multibyte character is 0x80 or above, so a byte-wise pass over
    // ASCII codes never touches one.
    std::string safe(title);
    for (char& c : safe) {
        if (unsafeInFileName(c)) c = '_';
    }
    return safe;
}

std::string recordingBaseName(std::string_view indexFileName) {
    return firstCharacters(indexFileName, kBaseNameLength);
}

std::string exportName(std::string_view title, std::string_view indexFileName) {
    return fileNameSafe(title) + "_" + recordingBaseName(indexFileName);
}

std::string dataFilePath(std::string_view dir, std::string_view indexFileName) {
    const std::string base = recordingBaseName(indexFileName);
    return std::string(dir) + base + kPathSeparator + base + ".m2p";
}

}  // namespace tolvane
