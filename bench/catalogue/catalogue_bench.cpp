// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints how long listing 10,000 index files and sorting 10,000 rows take, beside the plain
// reads and the literal exchange sort of tests/support they are measured against.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/grid_sort.h"
#include "catalogue/index_record.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/literal_exchange_sort.h"
#include "tools/index_writer/index_file_writer.h"
#include "tools/support/temp_folder.h"

namespace {

using namespace tolvane;
using Clock = std::chrono::steady_clock;

// Generates its input from fixed seeds, so runs work on the same data, and times it on a steady
// clock. The listing half writes real files into a temporary folder and sets SviRead beside bare
// reads of those files, then times its parts one by one. The sorting half sorts copies of one
// generated grid and sets the result beside a literal sort scaled up from fewer rows.
constexpr int kFiles = 10000;
constexpr int kRows = 10000;
// The literal sort's time grows with the square of the rows, so it runs on fewer and its time is
// scaled up afterwards.
constexpr int kLiteralRows = 2000;
constexpr int kRepeats = 5;
constexpr int kListingRounds = 40;  // many, as a busy machine spoils single rounds

// Wall time, so waiting for the disk and for other threads counts too.
double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least time is the round least disturbed by other work. The starting 1e300 exceeds any real
// time, so the first round replaces it; it would come back unchanged for zero repeats.
double bestOf(int repeats, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) best = std::min(best, millisecondsOf(work));
    return best;
}

std::string makeTempDir() {
    return makePrivateFolder({}, "tolvane-bench");
}

// Returns the paths in the order written, which plainReads and the ReadIndexRecord timing then
// follow.
std::vector<std::string> writeIndexFiles(const std::string& dir) {
    std::mt19937 random(1);
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) {
        IndexRecord record;
        record.ChannelNumber = static_cast<std::uint16_t>(random() % 12 + 1);
        record.StationName = "テレビ東京";
        record.ProgrammeTitle = "ドラマ「第" + std::to_string(i) + "話」";
        record.StartYear = 2005;
        record.StartMonth = static_cast<std::uint16_t>(random() % 12 + 1);
        // Days stop at 28, so the date is valid in any month drawn.
        record.StartDay = static_cast<std::uint16_t>(random() % 28 + 1);
        record.DurationSeconds = static_cast<std::uint16_t>(random() % 7200);
        // Widened before multiplying: the largest size, 3999 * 1048576 = 4193255424, is past a
        // signed 32-bit integer.
        record.SizeBytes = static_cast<std::int64_t>(random() % 4000) * 1048576;
        record.UserName = "太郎";
        char name[32];
        // Zero padding keeps each name at 19 characters, within the buffer, and distinct: i = 42
        // gives 200500000000042.svi.
        std::snprintf(name, sizeof name, "2005%011d.svi", i);
        paths.push_back(dir + "/" + name);
        writeIndexFile(paths.back(), record);
    }
    return paths;
}

// The floor for the listing: one open, one read of up to 8 KiB and one close per file, with
// nothing parsed. A short read is no error; only a negative result ends the program.
void plainReads(const std::vector<std::string>& paths) {
    std::array<char, 8192> block{};
    for (const auto& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, block.data(), block.size()) < 0) std::exit(1);
        ::close(fd);
    }
}

void benchListing(const TextCollator& collator) {
    const std::string dir = makeTempDir();
    const std::vector<std::string> paths = writeIndexFiles(dir);
    const PosixDirectorySearch search;
    const PosixFileSystem files;

    // Alternate the two so that both see the same machine load; keep the best of each.
    plainReads(paths);  // warm the cache for both
    double plain = 1e300;
    double listing = 1e300;
    for (int i = 0; i < kListingRounds; ++i) {
        plain = std::min(plain, millisecondsOf([&] { plainReads(paths); }));
        listing = std::min(listing, millisecondsOf([&] {
                               // A fresh grid each round, so no round starts with the rows of the
                               // one before.
                               RecordingGrid grid;
                               if (!SviRead(grid, dir + "/", {search, files, collator}))
                                   std::exit(1);
                           }));
    }
    std::printf(
        "listing %d index files: SviRead %.1f ms, plain open/read 8 KiB/close %.1f ms, "
        "ratio %.2f (goal <= 1.5)\n",
        kFiles, listing, plain, listing / plain);

    const double searching = bestOf(kListingRounds, [&] {
        // The count check keeps a search that missed files from passing as a fast one.
        if (search.find(dir + "/*.svi", attr::Everything).size() != paths.size()) std::exit(1);
    });
    const double reading = bestOf(kListingRounds, [&] {
        for (const auto& path : paths) (void)ReadIndexRecord(files, path);
    });
    RecordingGrid listed;
    (void)SviRead(listed, dir + "/", {search, files, collator});
    listed.setCell(column::IndexPath, 0, "");
    // Every key is computed each round; after the first, each round reverses the list.
    const double sorting =
        bestOf(kListingRounds, [&] { sort(listed, column::IndexPath, collator); });
    // The listing reads on several threads while another works out its order, so its parts,
    // each timed alone on one thread, add up to more than the whole.
    std::printf(
        "  its parts alone, on one thread: directory search %.1f ms, ReadIndexRecord %.1f ms, "
        "final sort %.1f ms\n",
        searching, reading, sorting);
    std::filesystem::remove_all(dir);
}

// Row 0 is left unfilled, so the grid holds rows + 1 rows and the data starts at row 1.
RecordingGrid sortGrid(int rows) {
    std::mt19937 random(2);
    RecordingGrid grid;
    grid.setRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
        // Gives 0 to 12, so the column holds 13 different texts: "Line " for 0 and "TV 1" to "TV
        // 12" for the rest.
        const unsigned channel = random() % 13;
        grid.setCell(column::Channel, row,
                     channel == 0 ? "Line " : "TV " + std::to_string(channel));
        grid.setCell(column::User, row, "太郎");
        // The row number at the end keeps the paths distinct even when the random number repeats.
        grid.setCell(column::IndexPath, row,
                     "/rec/2005" + std::to_string(random()) + "_" + std::to_string(row) + ".svi");
    }
    return grid;
}

// The three columns that main passes cover distinct, equal and heavily repeated keys.
void benchSort(const TextCollator& collator, int col, const char* what) {
    const RecordingGrid full = sortGrid(kRows);
    double fast = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        // Copied outside the timed part, so each round sorts the same unsorted rows and the copy
        // costs nothing in the result.
        RecordingGrid grid = full;
        fast = std::min(fast, millisecondsOf([&] { sort(grid, col, collator); }));
    }
    RecordingGrid small = sortGrid(kLiteralRows);
    const double literalSmall =
        millisecondsOf([&] { test::literalExchangeSort(small, col, true, collator); });
    // 10000 / 2000 = 5, and squared 25: a literal sort of 40 ms on the small grid counts as 1000
    // ms on the full one.
    const double scale = static_cast<double>(kRows) / kLiteralRows;
    const double literal = literalSmall * scale * scale;
    std::printf(
        "sort %d rows by column %d (%s): %.2f ms (goal < 50); literal sort %.0f ms "
        "on %d rows, x%.0f (n^2) = %.0f ms; speed-up %.0fx (goal >= 100)\n",
        kRows, col, what, fast, literalSmall, kLiteralRows, scale * scale, literal, literal / fast);
}

}  // namespace

int main() {
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);
    benchListing(*collator);
    benchSort(*collator, column::IndexPath, "all distinct");
    benchSort(*collator, column::User, "all equal");
    benchSort(*collator, column::Channel, "13 distinct");
    return 0;
}
