// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/sample_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/text_codec.h"

namespace tolvane {
namespace {

// Checks the recordings that planSamples lays out before anything is written to disk. The first
// test looks at what a plan of twenty must offer: distinct names, texts that CP932 can hold, few
// durations and enough odd cases among the first eight. The second pins down exact values and
// shows that the plan repeats after eight samples, one week later.
TEST(PlanSamples, GivesDistinctRecorderNamesAndVariedRecordings) {
    const auto samples = planSamples(20);
    ASSERT_EQ(samples.size(), 20U);
    std::set<std::string> names;
    std::set<unsigned> durations;
    for (const auto& sample : samples) {
        EXPECT_EQ(sample.name.size(), 15U);
        EXPECT_TRUE(std::all_of(sample.name.begin(), sample.name.end(), ::isdigit)) << sample.name;
        EXPECT_GE(sample.segmentCount, 1U);
        EXPECT_LE(sample.segmentCount, 3U);
        // Every text must reach the index file whole.
        for (const auto* text :
             {&sample.record.ProgrammeTitle, &sample.record.StationName, &sample.record.UserName})
            EXPECT_TRUE(encodeCp932(*text).has_value()) << *text;
        names.insert(sample.name);
        durations.insert(sample.record.DurationSeconds);
    }
    EXPECT_EQ(names.size(), samples.size());
    EXPECT_LT(durations.size(), 5U) << "few durations, so few streams to encode";

    // Eight samples make up one cycle, so a plan of that size must already contain the special
    // cases counted below.
    const auto firstEight = std::vector(samples.begin(), samples.begin() + 8);
    const auto count = [&](auto predicate) {
        return std::count_if(firstEight.begin(), firstEight.end(), predicate);
    };
    EXPECT_EQ(count([](const auto& s) { return s.record.InputKind != 0; }), 1);
    EXPECT_GE(count([](const auto& s) { return s.segmentCount == 2; }), 1);
    EXPECT_GE(count([](const auto& s) { return s.segmentCount == 3; }), 1);
    // These characters are not allowed in Windows file names, so at least one title needs
    // replacing when a file is named after it.
    EXPECT_GE(count([](const auto& s) {
                  return s.record.ProgrammeTitle.find_first_of("/:\"<>|*?") != std::string::npos;
              }),
              1);
}

TEST(PlanSamples, NamesTheStartAndRepeatsTheCycleAWeekLater) {
    const auto samples = planSamples(9);
    const IndexRecord& first = samples[0].record;
    // The name joins date, time and a three-digit number counted from 1: 2005-03-07, 21:05, 001.
    EXPECT_EQ(samples[0].name, "200503072105001");
    EXPECT_EQ(first.ProgrammeTitle, "ニュース/天気: 今日");
    EXPECT_EQ(first.StartYear, 2005);
    EXPECT_EQ(first.StartMonth, 3);
    EXPECT_EQ(first.StartDay, 7);
    EXPECT_EQ(first.StartDayOfWeek, 1) << "7 March 2005 was a Monday";
    EXPECT_EQ(first.StartHour, 21);
    EXPECT_EQ(first.StartMinute, 5);
    EXPECT_EQ(first.SizeBytes, 0) << "the writer fills the size";

    // Sample 8 is the first of the second cycle: seven days after 7 March at the same time, with
    // number 009. The weekday therefore stays 1, and the title gets a (2) to differ from the
    // first.
    EXPECT_EQ(samples[8].name, "200503142105009");
    EXPECT_EQ(samples[8].record.ProgrammeTitle, "ニュース/天気: 今日 (2)");
    EXPECT_EQ(samples[8].record.StartDayOfWeek, 1);
}

}  // namespace
}  // namespace tolvane
