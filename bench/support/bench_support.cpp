// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "bench/support/bench_support.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "catalogue/index_record.h"
#include "tools/index_writer/index_file_writer.h"
#include "tools/support/child_process.h"
#include "tools/support/temp_folder.h"

namespace tolvane::bench {

namespace {

// Prepares the data and the machine for the benchmarks and measures the programs they run. Index
// files are filled from a seeded generator, and child processes are started and awaited through
// the shared child-process helpers. runTimed puts startProcess and waitProcess between two
// readings of one steady clock; a caller that needs the process id in between uses the two itself.
// The timings then go through median.
const char* const kStations[] = {"ＮＨＫ総合", "テレビ東京", "日本テレビ", "フジテレビ", "ＴＢＳ"};
const char* const kTitles[] = {"ニュース７",  "ドラマ「青い空」",  "世界の車窓から",
                               "アニメ劇場",  "映画 ローマの休日", "きょうの料理",
                               "スポーツ中継"};
const char* const kUsers[] = {"太郎", "花子", "家族"};

// N is deduced from the array, so the index stays inside it when a table grows or shrinks.
template <typename T, std::size_t N>
const T& pick(const T (&items)[N], std::mt19937& random) {
    return items[random() % N];
}

}  // namespace

std::string makeTempDir(const std::string& base) {
    return makePrivateFolder(base, "tolvane-bench");
}

void writeRecordings(const std::string& dir, int count) {
    // The count is the seed, so the same build writes the same records for the same count. Adding
    // or moving a draw below changes the values of the fields after it.
    std::mt19937 random(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        IndexRecord record;
        record.ChannelNumber = static_cast<std::uint16_t>(random() % 12 + 1);
        record.StationName = pick(kStations, random);
        record.ProgrammeTitle =
            std::string(pick(kTitles, random)) + " 第" + std::to_string(random() % 500) + "回";
        record.StartYear = static_cast<std::uint16_t>(2003 + random() % 4);
        record.StartMonth = static_cast<std::uint16_t>(random() % 12 + 1);
        record.StartDayOfWeek = static_cast<std::uint16_t>(random() % 7);
        // Stopping at 28 keeps the date valid in February too. The weekday is drawn separately and
        // need not match the date.
        record.StartDay = static_cast<std::uint16_t>(random() % 28 + 1);
        record.StartHour = static_cast<std::uint16_t>(random() % 24);
        record.StartMinute = static_cast<std::uint16_t>(random() % 60);
        record.DurationSeconds = static_cast<std::uint16_t>(random() % 7200);
        // The cast comes before the multiplication because 3999 MiB is 4,193,255,424 bytes, too
        // much for a signed 32-bit number.
        record.SizeBytes = static_cast<std::int64_t>(random() % 4000) * 1048576;
        record.UserName = pick(kUsers, random);
        char name[32];
        // The step keeps the names distinct: i = 2 gives 000000200000014.svi.
        std::snprintf(name, sizeof name, "%015d.svi", 200000000 + i * 7);
        writeIndexFile(dir + "/" + name, record);
    }
}

std::string buildPath(const std::string& relative) {
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    // The three steps up remove the program's name, its folder and bench:
    // /b/bench/window/window_bench leads to /b.
    return (self.parent_path().parent_path().parent_path() / relative).string();
}

pid_t startProcess(const std::vector<std::string>& arguments, const std::string& cwd,
                   const std::vector<std::string>& environment, const std::string& outputPath) {
    ChildSetup setup;
    setup.outputPath = outputPath;
    setup.workingDirectory = cwd;
    setup.environment = environment;
    return startChild(arguments, setup);
}

Finished waitProcess(pid_t child) {
    try {
        const ChildExit exit = waitChild(child);
        // The peak is kept for a signalled child as well, since the window benchmark kills its
        // windows and then reads their memory use.
        return {exit.signalled ? -1 : exit.number, exit.peakKiB};
    } catch (const ChildProcessError&) {
        // A failed wait gives the defaults, status -1 and a peak of 0, instead of an exception.
        return {};
    }
}

TimedRun runTimed(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const std::string& outputPath) {
    const double start = nowMilliseconds();
    const pid_t child = startProcess(arguments, {}, environment, outputPath);
    TimedRun run;
    run.finished = waitProcess(child);
    run.milliseconds = nowMilliseconds() - start;
    return run;
}

// The clock's zero point is arbitrary, so only differences between two readings mean something;
// changes to the system time do not disturb them.
double nowMilliseconds() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Four values give middle = 2, so the sorted elements 1 and 2 are averaged; three give middle
    // = 1, the element itself.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The kernel frees only clean pages, so the write-back has to come first.
bool dropCaches() {
    ::sync();
    std::ofstream control("/proc/sys/vm/drop_caches");
    if (!control) return false;
    control << "3\n";
    // The stream buffers the text, so a refused write shows in its state only after the flush.
    control.flush();
    return static_cast<bool>(control);
}

double loadAverage() {
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

}  // namespace tolvane::bench
