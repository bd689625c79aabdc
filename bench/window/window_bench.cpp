// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Drives the real tolvane window on the current X display (run under xvfb-run) and prints:
//   startup: start-up until every row is shown, 1,000 / 10,000 / 50,000 recordings against an
//            empty directory, alternated; the peak memory of each start; with a warm cache and,
//            where the caches can be dropped (root), a cold one (startup-cold; all runs both);
//   click:   main-thread time of a click on the 番組名 heading with 50,000 rows;
//   export:  export of one recording of 4 x 128 MiB through the window (progress dialog live)
//            against cat of the same segments, alternated.
//   window_bench [startup|startup-cold|click|export|all] [ROUNDS] [BASE_DIR]
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/window/window_driver.h"
#include "bench/window/x_watch.h"
#include "catalogue/index_record.h"
#include "tools/index_writer/index_file_writer.h"

namespace {

using namespace tolvane;
using namespace tolvane::bench;

std::vector<std::string> kEnvironment{"LC_ALL=", "LC_COLLATE=", "LANG=ja_JP.UTF-8",
                                      "QT_QPA_PLATFORM=xcb"};
constexpr double kTimeoutMs = 120000;

struct Options {
    int rounds = 7;
    std::string base;
    std::string program = buildPath("app/tolvane");
    std::string settings;  // the main settings file the windows write
};

// Cold: each start finds the page, dentry and inode caches dropped, the program's libraries and
// fonts as well as the recordings.
void startup(const Options& options, XWatch& watch, bool cold) {
    const std::vector<int> sizes{0, 1000, 10000, 50000};
    std::map<int, std::string> dirs;
    for (const int size : sizes) {
        dirs[size] = makeTempDir(options.base);
        writeRecordings(dirs[size], size);
    }
    std::map<int, std::vector<double>> times;
    std::map<int, long> peaks;
    for (int round = 0; round <= options.rounds; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Each round starts with another size, so no size always follows the same one.
            const int size = sizes[(i + static_cast<std::size_t>(round)) % sizes.size()];
            if (cold && !dropCaches()) std::exit(1);
            TolvaneWindow window(watch, options.program, dirs[size], kEnvironment);
            const double shown = window.waitPainted(kTimeoutMs);
            const Finished finished = window.kill();
            if (shown < 0) {
                std::fprintf(stderr, "tolvane on %d recordings showed no list\n", size);
                std::exit(1);
            }
            if (round == 0) continue;  // the first round warms the caches
            times[size].push_back(shown);
            peaks[size] = std::max(peaks[size], finished.peakKiB);
        }
    }
    const double empty = median(times[0]);
    for (const int size : sizes) {
        std::printf(
            "start-up to all rows shown, %s cache, %5d recordings: %7.1f ms (%.2fx the empty "
            "directory), peak memory %.1f MiB\n",
            cold ? "cold" : "warm", size, median(times[size]), median(times[size]) / empty,
            static_cast<double>(peaks[size]) / 1024.0);
    }
    for (const auto& [size, dir] : dirs) std::filesystem::remove_all(dir);
}

struct ClickCost {
    double mainThreadMs = 0;
    double untilChangedMs = 0;
};

// Clicks at x, y once the main thread is idle; waits until the list looks different and the
// main thread is idle again.
ClickCost clickAndWait(TolvaneWindow& window, XWatch& watch, int x, int y) {
    const double before = window.settle();
    const std::uint64_t shown =
        watch.contentHash(window.window(), TolvaneWindow::kListTop, TolvaneWindow::kListHeight);
    const double start = nowMilliseconds();
    window.click(x, y);
    while (watch.contentHash(window.window(), TolvaneWindow::kListTop,
                             TolvaneWindow::kListHeight) == shown) {
        if (nowMilliseconds() - start > kTimeoutMs) std::exit(1);
        usleep(200);
    }
    ClickCost cost;
    cost.untilChangedMs = nowMilliseconds() - start;
    cost.mainThreadMs = window.settle() - before;
    return cost;
}

// A heading click sorts 50,000 rows; a click on a data row only marks it, the floor of any
// click that changes the list (the event's way through X, Qt and a repaint).
void click(const Options& options, XWatch& watch) {
    const std::string dir = makeTempDir(options.base);
    writeRecordings(dir, 50000);
    TolvaneWindow window(watch, options.program, dir, kEnvironment);
    if (window.waitPainted(kTimeoutMs) < 0) std::exit(1);
    std::vector<double> sortCpu;
    std::vector<double> sortWall;
    std::vector<double> markCpu;
    std::vector<double> markWall;
    for (int round = 0; round < options.rounds; ++round) {
        const ClickCost sorted =
            clickAndWait(window, watch, TolvaneWindow::kTitleHeadingX, TolvaneWindow::kHeadingY);
        const ClickCost marked = clickAndWait(window, watch, 400, TolvaneWindow::kFirstRowY);
        sortCpu.push_back(sorted.mainThreadMs);
        sortWall.push_back(sorted.untilChangedMs);
        markCpu.push_back(marked.mainThreadMs);
        markWall.push_back(marked.untilChangedMs);
    }
    std::printf(
        "click on the 番組名 heading, 50000 rows: main thread %.1f ms, until the list "
        "changed %.1f ms (medians of %d, descending and ascending in turn)\n",
        median(sortCpu), median(sortWall), options.rounds);
    std::printf(
        "  a click that only marks a row, for comparison: main thread %.1f ms, until the "
        "list changed %.1f ms\n",
        median(markCpu), median(markWall));
    std::filesystem::remove_all(dir);
}

// One recording of four 128 MiB segments in a listed directory, and a target directory.
struct ExportTree {
    std::string root;
    std::string listed;
    std::string target;
    std::vector<std::string> segments;
};

constexpr std::size_t kSegmentBytes = 128U << 20;

ExportTree makeExportTree(const std::string& base) {
    ExportTree tree;
    tree.root = makeTempDir(base);
    tree.listed = tree.root + "/listed";
    tree.target = tree.root + "/target";
    const std::string name = "200501011200000";
    std::filesystem::create_directories(tree.listed + "/" + name);
    std::filesystem::create_directories(tree.target);
    IndexRecord record;
    record.ProgrammeTitle = "ベンチマーク";
    record.SizeBytes = static_cast<std::int64_t>(4 * kSegmentBytes);
    writeIndexFile(tree.listed + "/" + name + ".svi", record);
    std::vector<char> block(1 << 20);
    for (const std::string suffix : {"", "_1", "_2", "_3"}) {
        tree.segments.push_back(tree.listed + "/" + name + "/" + name + suffix + ".m2p");
        std::ofstream out(tree.segments.back(), std::ios::binary);
        for (std::size_t written = 0; written < kSegmentBytes; written += block.size()) {
            for (std::size_t i = 0; i < block.size(); i += 64) {
                block[i] = static_cast<char>(written / block.size() + i / 64);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    return tree;
}

std::string fileLine(const std::string& path, int number) {
    std::ifstream in(path);
    std::string line;
    for (int i = 0; i < number && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// From the Return that confirms the picker until the run has saved the target directory, which
// it does after the last block.
double exportThroughWindow(TolvaneWindow& window, XWatch& watch, const ExportTree& tree,
                           const std::string& settings) {
    std::filesystem::remove(settings);
    window.click(TolvaneWindow::kExportButtonX, TolvaneWindow::kToolButtonY);
    const xcb_window_t picker = watch.waitForOtherWindow(window.pid(), window.window(), 20000);
    if (picker == 0) std::exit(1);
    window.typeInto(picker, tree.target);  // leaves the picker focused
    ::sync();
    const double start = nowMilliseconds();
    window.pressKey("Return");
    while (fileLine(settings, 2) != tree.target + "/") {
        if (nowMilliseconds() - start > kTimeoutMs) std::exit(1);
        usleep(500);
    }
    return nowMilliseconds() - start;
}

double catSegments(const ExportTree& tree) {
    std::vector<std::string> command{"/bin/cat"};
    command.insert(command.end(), tree.segments.begin(), tree.segments.end());
    ::sync();
    return runTimed(command, {}, tree.target + "/cat.m2p").milliseconds;
}

void exportRun(const Options& options, XWatch& watch) {
    const ExportTree tree = makeExportTree(options.base);
    TolvaneWindow window(watch, options.program, tree.listed, kEnvironment);
    if (window.waitPainted(kTimeoutMs) < 0) std::exit(1);
    window.click(400, TolvaneWindow::kFirstRowY);  // marks the recording
    window.settle();
    std::vector<double> exports;
    std::vector<double> cats;
    const std::string exportFile = tree.target + "/ベンチマーク_200501011200000.m2p";
    for (int round = 0; round <= options.rounds; ++round) {
        // Both write a new file: emptying an old one of 512 MiB takes a while of its own.
        std::filesystem::remove(tree.target + "/cat.m2p");
        std::filesystem::remove(exportFile);
        const double cat = catSegments(tree);
        const double exported = exportThroughWindow(window, watch, tree, options.settings);
        if (std::filesystem::file_size(exportFile) != 4 * kSegmentBytes) {
            std::fprintf(stderr, "the export file is not the joined segments' size\n");
            std::exit(1);
        }
        window.settle();
        if (round == 0) continue;  // warms the cache
        cats.push_back(cat);
        exports.push_back(exported);
        std::printf("  round %d: export %.0f ms, cat %.0f ms\n", round, exported, cat);
    }
    std::printf(
        "export of 4 x 128 MiB through the window: %.0f ms, cat %.0f ms, ratio %.2f "
        "(medians of %d)\n",
        median(exports), median(cats), median(exports) / median(cats), options.rounds);
    window.kill();
    std::filesystem::remove_all(tree.root);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "all";
    Options options;
    if (argc > 2) options.rounds = std::atoi(argv[2]);
    if (argc > 3) options.base = argv[3];
    // Qt wants a private runtime directory; root under xvfb-run has none.
    const std::string runtime = makeTempDir(options.base);
    kEnvironment.push_back("XDG_RUNTIME_DIR=" + runtime);
    // Settings of its own, so every start lists the directory it starts in and the export's
    // settings file is found where the run writes it.
    kEnvironment.push_back("XDG_CONFIG_HOME=" + runtime + "/config");
    options.settings = runtime + "/config/tolvane/pelmo.env";
    XWatch watch;
    std::printf("load average %.2f at the start\n", loadAverage());
    if (mode == "startup" || mode == "all") startup(options, watch, false);
    if (mode == "startup-cold" || mode == "all") {
        if (dropCaches()) {
            startup(options, watch, true);
        } else {
            std::printf("start-up, cold cache: skipped, the caches cannot be dropped here\n");
        }
    }
    if (mode == "click" || mode == "all") click(options, watch);
    if (mode == "export" || mode == "all") exportRun(options, watch);
    std::printf("load average %.2f at the end\n", loadAverage());
    std::filesystem::remove_all(runtime);
    return 0;
}
