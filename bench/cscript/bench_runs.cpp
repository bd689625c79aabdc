// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "bench/cscript/bench_runs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/support/bench_support.h"
#include "tools/cscript/forwarded_process.h"

namespace tolvane::cscript::bench {
namespace {

void ignore(std::string_view) {}

double seconds(const std::function<void()>& work) {
    // What the last run left to write back to disk would otherwise slow the next one down, and
    // each run reads its input from the disk where root may drop the page cache.
    if (!tolvane::bench::dropCaches()) sync();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least time is the one least disturbed by other work on the machine.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

void mustRun(const std::vector<std::string>& arguments) {
    if (runProcess(arguments, ignore) != 0) {
        std::fprintf(stderr, "failed: %s\n", arguments[0].c_str());
        std::exit(1);
    }
}

void printHeading(const char* label) {
    std::printf("%-8s %14s %14s %14s\n", label, "cscript s", "ffmpeg s", "ratio");
    std::printf("%-8s %14s %14s %14s\n", "", "median/min", "median/min", "median/min");
}

void compareRuns(const std::string& label, const std::vector<std::string>& command,
                 const std::vector<FfmpegPass>& passes, int repetitions) {
    // Alternating the two keeps a change in the machine's load from favouring one.
    std::vector<double> stand;
    std::vector<double> direct;
    for (int i = 0; i < repetitions; ++i) {
        stand.push_back(seconds([&] { mustRun(command); }));
        direct.push_back(seconds([&] {
            for (const FfmpegPass& pass : passes) mustRun(pass);
        }));
    }
    std::printf("%-8s %6.3f/%6.3f %6.3f/%6.3f %6.3f/%6.3f\n", label.c_str(), median(stand),
                least(stand), median(direct), least(direct), median(stand) / median(direct),
                least(stand) / least(direct));
    std::fflush(stdout);
}

}  // namespace tolvane::cscript::bench
