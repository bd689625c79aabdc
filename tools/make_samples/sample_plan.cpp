// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/sample_plan.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace tolvane {

namespace {

// Turns a fixed table of programmes into the list of recordings to write. planSamples() picks a
// row by the remainder of the index and a shift in weeks by its quotient. sampleOf() works out the
// shifted date once and derives both the name and the index record from it, so the two agree.
// Neither clock nor chance plays a part: the same count gives the same plan.
struct Programme {
    const char* title;
    const char* station;
    const char* user;
    std::uint16_t channel;
    std::uint16_t inputKind;
    int year;
    unsigned month;
    unsigned day;
    unsigned hour;
    unsigned minute;
    // The table uses only 3, 6 and 9, with 1, 2 and 3 segments, so a segment holds about three
    // seconds.
    std::uint16_t seconds;
    unsigned segments;
};

// Titles 1, 3 and 8 hold characters that the export name replaces; "ソ" ends in byte 0x5C in
// CP932 and must survive. Few distinct durations, so the generator encodes few streams.
constexpr std::array kProgrammes{
    Programme{"ニュース/天気: 今日", "NHK総合", "山田太郎", 1, 0, 2005, 3, 7, 21, 5, 3, 1},
    Programme{"連続ドラマ 春の雨 第1話", "フジテレビ", "山田花子", 8, 0, 2005, 3, 8, 21, 0, 9, 3},
    Programme{"映画劇場 \"七人の侍\" <前編>", "テレビ朝日", "山田太郎", 10, 0, 2005, 3, 12, 21, 0,
              6, 2},
    Programme{"ソフトウェア入門 第3回", "NHK教育", "鈴木一郎", 3, 0, 2005, 3, 9, 6, 30, 3, 1},
    Programme{"ビデオ入力", "外部入力", "山田太郎", 0, 1, 2005, 3, 10, 19, 45, 6, 2},
    Programme{"アニメ 宇宙の旅 #12", "テレビ東京", "山田花子", 12, 0, 2005, 3, 11, 18, 0, 3, 1},
    Programme{"プロ野球中継 巨人×阪神", "日本テレビ", "鈴木一郎", 4, 0, 2005, 3, 13, 18, 0, 9, 3},
    Programme{"ドキュメント 地球の記録 | 特別編", "TBS", "山田花子", 6, 0, 2005, 4, 1, 22, 0, 6, 2},
};

// Joins the start time (4 + 2 + 2 + 2 + 2 digits) and the serial (3 digits) into 15 characters:
// the first sample becomes 200503072105001. The remainder keeps the serial at three digits, so
// serial 1000 would turn into 000.
std::string nameOf(const std::chrono::year_month_day& date, unsigned hour, unsigned minute,
                   unsigned serial) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02u%02u%03u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour,
                  minute, serial % 1000);
    return text;
}

SampleRecording sampleOf(const Programme& programme, unsigned cycle, unsigned serial) {
    using namespace std::chrono;
    // Adding days to a sys_days carries over month ends: 13 March shifted by three cycles, or 21
    // days, becomes 3 April.
    const sys_days start =
        sys_days{year{programme.year} / month{programme.month} / day{programme.day}} +
        days{7 * cycle};
    const year_month_day date{start};

    SampleRecording sample;
    sample.name = nameOf(date, programme.hour, programme.minute, serial);
    sample.segmentCount = programme.segments;
    IndexRecord& record = sample.record;
    record.ChannelNumber = programme.channel;
    record.InputKind = programme.inputKind;
    record.StationName = programme.station;
    record.ProgrammeTitle = programme.title;
    // The first pass keeps the plain titles; cycle 1, the second pass, adds " (2)".
    if (cycle > 0) record.ProgrammeTitle += " (" + std::to_string(cycle + 1) + ")";
    record.UserName = programme.user;
    record.StartYear = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    record.StartMonth = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    // c_encoding() counts from Sunday as 0, so Monday 7 March 2005 gives 1.
    record.StartDayOfWeek = static_cast<std::uint16_t>(weekday{start}.c_encoding());
    record.StartDay = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    record.StartHour = static_cast<std::uint16_t>(programme.hour);
    record.StartMinute = static_cast<std::uint16_t>(programme.minute);
    record.DurationSeconds = programme.seconds;
    return sample;
}

}  // namespace

std::vector<SampleRecording> planSamples(unsigned count) {
    std::vector<SampleRecording> samples;
    samples.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // With eight rows, i = 8 gives cycle 1, row 0 and serial 9: the first programme again, one
        // week later. The serial runs on across cycles and does not restart.
        const unsigned cycle = i / static_cast<unsigned>(kProgrammes.size());
        samples.push_back(sampleOf(kProgrammes[i % kProgrammes.size()], cycle, i + 1));
    }
    return samples;
}

}  // namespace tolvane
