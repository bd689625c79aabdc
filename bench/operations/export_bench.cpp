// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Exports one recording of four 256 MiB segments and, beside it, runs cat of the same four
// files into one file on the same file system, with a warm cache; prints both times.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/recording_grid.h"
#include "operations/export_view.h"
#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tools/support/child_process.h"

namespace {

using namespace tolvane;
using Clock = std::chrono::steady_clock;
// Four of these make 1 GiB, the "1024 MB" that exportSeconds puts in the grid, so the two must
// change together. It must also stay a multiple of writeSegment's 1 MiB block, or the files come
// out larger than this.
constexpr std::size_t kSegmentSize = 256U * 1024U * 1024U;

// Ignores each update and never cancels, so the measured export runs without any display cost and
// is not stopped from here.
class QuietView final : public ExportView {
public:
    void setStatusText(const std::string&) override {}
    void setLabels(const std::string&, const std::string&) override {}
    void setCaption(const std::string&) override {}
    void setProgress(int, int, int, int) override {}
    void setProgressPosition(int) override {}
    void processPendingMessages() override {}
    [[nodiscard]] bool cancelled() const override { return false; }
};

// Writes 256 blocks of 1 MiB, each byte equal to fill.
void writeSegment(const std::string& path, char fill) {
    std::vector<char> block(1 << 20, fill);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (std::size_t written = 0; written < kSegmentSize; written += block.size()) {
        std::fwrite(block.data(), 1, block.size(), out);
    }
    std::fclose(out);
}

// Returns the wall time in seconds, with the start of the cat process included, or -1 when cat
// does not exit with 0.
double catSeconds(const std::vector<std::string>& segments, const std::string& target) {
    std::vector<std::string> arguments{"cat"};
    arguments.insert(arguments.end(), segments.begin(), segments.end());
    const auto start = Clock::now();
    if (runProgram(arguments, target) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the export inside this process. The grid, the disk services and the collator are built
// before the clock starts, so only the export call is timed.
double exportSeconds(const std::string& folder, const std::string& pickedDir) {
    RecordingGrid grid;
    grid.setCell(0, 1, "*");
    grid.setCell(7, 1, "1024 MB");
    grid.setCell(9, 1, "bench_REC");
    // Names only the first segment; the _1 to _3 files lie beside it in the same folder.
    grid.setCell(11, 1, folder + "/REC.m2p");
    const PosixDirectorySearch search;
    const PosixFileSystem files;
    const auto collator = makeSegmentCollator();
    QuietView view;
    const auto start = Clock::now();
    exportMarkedRecordings(grid, pickedDir, "Tolvane", DiskServices{search, files, *collator},
                           view);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path base =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    // The name is fixed and the whole directory is deleted at the end, so keep nothing else in it.
    // The segments and the cat copy alone need 2 GiB there.
    const std::filesystem::path dir = base / "tolvane-export-bench";
    std::filesystem::create_directories(dir / "REC");
    std::vector<std::string> segments;
    const char* names[] = {"REC.m2p", "REC_1.m2p", "REC_2.m2p", "REC_3.m2p"};
    for (int i = 0; i < 4; ++i) {
        segments.push_back((dir / "REC" / names[i]).string());
        // Fills the segments with a, b, c and d in turn, so their contents differ.
        writeSegment(segments.back(), static_cast<char>('a' + i));
    }
    // Both outputs go beside REC rather than into it, apart from the source segments.
    const std::string catTarget = (dir / "cat.m2p").string();
    catSeconds(segments, catTarget);  // warms the cache
    // An untimed first export, its result dropped like that of the cat before it.
    exportSeconds((dir / "REC").string(), dir.string() + "/");
    // Dirty pages of the previous round are written back outside the timed part.
    std::vector<double> cats;
    std::vector<double> exports;
    for (int round = 1; round <= 5; ++round) {
        ::sync();
        cats.push_back(catSeconds(segments, catTarget));
        ::sync();
        exports.push_back(exportSeconds((dir / "REC").string(), dir.string() + "/"));
        std::printf("round %d: export %.3f s, cat %.3f s, ratio %.2f\n", round, exports.back(),
                    cats.back(), exports.back() / cats.back());
    }
    std::sort(cats.begin(), cats.end());
    std::sort(exports.begin(), exports.end());
    // Index 2 is the middle of the five sorted times. The ratio divides the two medians, so it can
    // differ from each round's printed ratio.
    std::printf("median: export %.3f s, cat %.3f s, ratio %.2f (goal <= 1.00)\n", exports[2],
                cats[2], exports[2] / cats[2]);
    std::filesystem::remove_all(dir);
    return 0;
}
