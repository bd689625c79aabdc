// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/path_text.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

// Turns an IndexRecord and an index file's name into the texts of a list row. recordColumnText
// picks one formatter for each column it fills, while exportName and dataFilePath both build on
// recordingBaseName, so the two names of a recording share the same base. Nothing here keeps state
// between calls.
constexpr std::size_t kBaseNameLength = 15;
constexpr std::int64_t kBytesPerMegabyte = 1048576;

// Indexed by the column constants, so the order must follow namespace column, with the empty first
// and last entries standing for Mark and Filler.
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

// The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
// below 0x20 and be replaced, which would break multibyte characters.
bool unsafeInFileName(char c) {
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return static_cast<unsigned char>(c) < 0x20;
    }
}

// Builds a short text in place, mostly within the string's own small buffer; a list of many
// files makes the temporaries of + add up.
class TextBuilder {
public:
    TextBuilder& operator<<(std::string_view piece) {
        m_text.append(piece);
        return *this;
    }
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars fits in the 24 and
    // its error code need not be looked at.
    TextBuilder& operator<<(std::int64_t value) {
        std::array<char, 24> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        m_text.append(digits.data(), end);
        return *this;
    }

    // Moves the text out, so call it last, once the chain is complete.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// "(日)" to "(土)" for 0 to 6; "(?)" for any other value, so the date still shows it is unknown.
std::string_view dayLabel(std::uint16_t dayOfWeek) {
    return dayOfWeek < kDayLabels.size() ? kDayLabels[dayOfWeek] : "(?)";
}

// Any input kind other than 0 gives the fixed text, trailing space included, and the channel
// number is not shown.
std::string channelText(const IndexRecord& r) {
    if (r.InputKind != 0) return "Line ";
    return (TextBuilder() << "TV " << r.ChannelNumber).take();
}

// Numbers are not padded: year 2026, month 3, day 7 and weekday 6 give "2026/3/7(土)".
std::string dateText(const IndexRecord& r) {
    return (TextBuilder() << r.StartYear << "/" << r.StartMonth << "/" << r.StartDay
                          << dayLabel(r.StartDayOfWeek))
        .take();
}

std::string startTimeText(const IndexRecord& r) {
    return (TextBuilder() << r.StartHour << "時" << r.StartMinute << "分").take();
}

// Minutes are not carried into hours: 3725 seconds give "62分5秒".
std::string durationText(const IndexRecord& r) {
    return (TextBuilder() << r.DurationSeconds / 60 << "分" << r.DurationSeconds % 60 << "秒")
        .take();
}

// Anything under a full megabyte is dropped, so 1048575 bytes show as "0 MB" and 2000000000 as
// "1907 MB".
std::string sizeText(const IndexRecord& r) {
    // Integer division truncates toward zero, as the list shows negative sizes.
    return (TextBuilder() << r.SizeBytes / kBytesPerMegabyte << " MB").take();
}

// In UTF-8 every byte of a multibyte character is 0x80 or above, so a byte-wise pass over
// ASCII codes never touches one.
void replaceUnsafe(std::string& name) {
    for (char& c : name) {
        if (unsafeInFileName(c)) c = '_';
    }
}

}  // namespace

bool isEditableColumn(int col) {
    return col > column::Mark && col <= column::Filler && col != column::IndexPath &&
           col != column::DataPath;
}

// An index outside the table gives an empty text instead of reading past the array.
std::string columnHeading(int column) {
    if (column < 0 || column >= static_cast<int>(kHeadings.size())) return {};
    return std::string(kHeadings[static_cast<std::size_t>(column)]);
}

// The mark, the export name and the two paths are not derived from the record alone, so they fall
// to the default and come back empty.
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

std::string fileNameSafe(std::string_view title) {
    std::string safe(title);
    replaceUnsafe(safe);
    return safe;
}

std::string recordingBaseName(std::string_view indexFileName) {
    return firstNameCharacters(indexFileName, kBaseNameLength);
}

std::string exportName(std::string_view title, std::string_view indexFileName) {
    const std::string base = recordingBaseName(indexFileName);
    // The title gets what the base and the "_" leave: with a base of 15 bytes, 251 - 15 - 1 = 235.
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge room
    // for a base of 251 bytes or more.
    const std::size_t room =
        kExportNameBytes > base.size() + 1 ? kExportNameBytes - base.size() - 1 : 0;
    std::string name;
    name.reserve(std::min(title.size(), room) + 1 + base.size());
    name.append(title.substr(0, frontWithinBytes(title, room)));
    // Replacing swaps one byte for one byte, so the length fitted above still holds. It runs
    // before the base is appended, which therefore keeps its own characters.
    replaceUnsafe(name);
    name.append("_").append(base);
    return name;
}

std::string dataFilePath(std::string_view dir, std::string_view indexFileName) {
    const std::string base = recordingBaseName(indexFileName);
    std::string path;
    // The 5 is the separator plus the four characters of ".m2p".
    path.reserve(dir.size() + 2 * base.size() + 5);
    // No separator is put between dir and base, so dir must already end with one.
    path.append(dir).append(base).append(1, kPathSeparator).append(base).append(".m2p");
    return path;
}

}  // namespace tolvane
