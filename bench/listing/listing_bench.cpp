// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Runs tolvane-list DIR and listing-floor DIR (the plain open, read 8 KiB, close loop) as whole
// processes, alternately, on 1,000, 5,000 and 50,000 index files, with a warm cache and, where
// the caches can be dropped, a cold one; prints the medians and their ratio.
//   listing_bench [ROUNDS] [BASE_DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"

namespace {

using namespace tolvane::bench;

// The collation of a Japanese desktop, as the users of recorders have.
const std::vector<std::string> kEnvironment{"LC_ALL=", "LC_COLLATE=", "LANG=ja_JP.UTF-8"};

struct Programs {
    std::string list = buildPath("tools/tolvane_list/tolvane-list");
    std::string floor = buildPath("bench/listing/listing-floor");
};

double runOnce(const std::string& program, const std::string& dir, bool cold) {
    if (cold && !dropCaches()) return -1;
    const TimedRun run = runTimed({program, dir}, kEnvironment);
    if (run.finished.status != 0) {
        std::fprintf(stderr, "%s %s failed\n", program.c_str(), dir.c_str());
        std::exit(1);
    }
    return run.milliseconds;
}

void compare(const Programs& programs, const std::string& dir, int files, int rounds, bool cold) {
    std::vector<double> listed;
    std::vector<double> floors;
    for (int round = 0; round < rounds; ++round) {
        // Swap who goes first each round, so neither always meets the other's leftovers.
        if (round % 2 == 0) floors.push_back(runOnce(programs.floor, dir, cold));
        listed.push_back(runOnce(programs.list, dir, cold));
        if (round % 2 == 1) floors.push_back(runOnce(programs.floor, dir, cold));
    }
    const double list = median(listed);
    const double floor = median(floors);
    std::printf("%6d files, %s cache: tolvane-list %8.2f ms, floor loop %8.2f ms, ratio %.2f\n",
                files, cold ? "cold" : "warm", list, floor, list / floor);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const std::string base = argc > 2 ? argv[2] : "";
    const Programs programs;
    std::printf("load average %.2f at the start; %d alternated rounds each, medians\n",
                loadAverage(), rounds);
    const bool canDrop = dropCaches();
    for (const int files : {1000, 5000, 50000}) {
        const std::string dir = makeTempDir(base);
        writeRecordings(dir, files);
        runOnce(programs.list, dir, false);  // warms the cache and the program's own pages
        compare(programs, dir, files, rounds, false);
        if (canDrop) {
            compare(programs, dir, files, (rounds + 1) / 2, true);
        } else {
            std::printf("%6d files, cold cache: skipped, the caches cannot be dropped here\n",
                        files);
        }
        std::filesystem::remove_all(dir);
    }
    std::printf("load average %.2f at the end\n", loadAverage());
    return 0;
}
