// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// A directory whose entries the input makes (names with any bytes but "/" and NUL; index files
// with any content and size, folders, pipes, dangling links, links to a file or a folder),
// listed through the real search, grid and sort. The list's rows are exactly the readable index
// files, each row holding its own file's texts, ordered by the index path; the report counts
// the rows and names each entry that could not be read.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/index_record.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tolvane;
namespace fs = std::filesystem;
namespace fuzz = tolvane::fuzz;

constexpr std::size_t kMostEntries = 24;
constexpr std::size_t kLongestName = 200;

// Takes the input apart piece by piece, empty past its end.
class Reader {
public:
    explicit Reader(std::string_view input) : m_rest(input) {}
    [[nodiscard]] bool done() const { return m_rest.empty(); }
    unsigned byte() {
        if (m_rest.empty()) return 0;
        const auto value = static_cast<unsigned char>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }
    std::string_view upTo(char end) {
        const std::size_t stop = std::min(m_rest.find(end), m_rest.size());
        const std::string_view piece = m_rest.substr(0, stop);
        m_rest.remove_prefix(std::min(stop + 1, m_rest.size()));
        return piece;
    }
    std::string_view bytes(std::size_t count) {
        const std::string_view piece = m_rest.substr(0, std::min(count, m_rest.size()));
        m_rest.remove_prefix(piece.size());
        return piece;
    }

private:
    std::string_view m_rest;
};

// Each entry: a kind byte (the high bit adds ".svi" to the name), a size byte, the name up to a
// NUL, and for an index file as many content bytes as the size byte says times 33.
void makeEntries(Reader& input, const test::TempDir& temp, const std::string& dir) {
    std::vector<std::string> files;
    std::size_t count = 0;
    while (!input.done() && count < kMostEntries) {
        const unsigned kind = input.byte();
        const std::size_t size = input.byte() * 33;
        std::string name(input.upTo('\0').substr(0, kLongestName));
        std::erase(name, '/');
        if ((kind & 0x80) != 0) name += ".svi";
        const std::string path = dir + "/" + name;
        std::error_code exists;
        if (name.empty() || name == "." || name == ".." ||
            fs::exists(fs::symlink_status(path, exists))) {
            continue;
        }
        ++count;
        switch ((kind & 0x7F) % 6) {
            case 0:
                temp.write("list/" + name, std::string(input.bytes(size)));
                files.push_back(path);
                break;
            case 1:
                fs::create_directory(path);
                break;
            case 2:
                ::mkfifo(path.c_str(), 0644);
                break;
            case 3:
                fs::create_symlink(dir + "/nothing here", path);
                break;
            case 4:
                fs::create_symlink(files.empty() ? path : files[size % files.size()], path);
                break;
            default:
                fs::create_directory_symlink(dir, path);
        }
    }
}

// The matched entries that are regular files (links followed), with their records.
std::map<std::string, IndexRecord> readableIndexFiles(const std::string& dir) {
    std::map<std::string, IndexRecord> readable;
    for (const DirectoryEntry& entry :
         PosixDirectorySearch().find(dir + "*.svi", attr::Everything)) {
        const std::string path = dir + entry.name;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        std::string block =
            PosixFileSystem().readWholeFile(path).substr(0, IndexRecord::kBlockSize);
        readable.emplace(path, decodeIndexRecord(std::as_bytes(std::span(block))));
    }
    return readable;
}

void checkRows(const RecordingGrid& grid, const std::string& dir,
               const std::map<std::string, IndexRecord>& readable, const TextCollator& collator) {
    fuzz::require(grid.rowCount() == static_cast<int>(readable.size()) + 1 ||
                      (readable.empty() && grid.rowCount() == 2),
                  "one row for each readable index file");
    std::map<std::string, int> rows;
    for (int row = 1; row <= static_cast<int>(readable.size()); ++row) {
        const std::string& path = grid.cell(column::IndexPath, row);
        const auto found = readable.find(path);
        fuzz::require(found != readable.end(), "a row is a readable index file");
        fuzz::require(rows.emplace(path, row).second, "an index file has one row");
        for (int col = column::Channel; col <= column::User; ++col) {
            fuzz::require(grid.cell(col, row) == recordColumnText(found->second, col),
                          "a row holds its own file's texts");
        }
        fuzz::require(
            grid.cell(column::DataPath, row) == dataFilePath(dir, path.substr(dir.size())),
            "a row names its own data file");
        if (row > 1) {
            fuzz::require(collator.compare(grid.cell(column::IndexPath, row - 1), path) >= 0,
                          "rows are ordered by the index path, descending");
        }
    }
}

}  // namespace

// The directory and the collator are made once: each run only fills the directory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const test::TempDir temp;
    static const std::unique_ptr<TextCollator> collator = makeLocaleCollator(LetterCase::Sensitive);
    const std::string dir = temp.file("list");
    fs::remove_all(dir);
    fs::create_directory(dir);
    Reader input(fuzz::asText(data, size));
    makeEntries(input, temp, dir);

    const PosixDirectorySearch search;
    const PosixFileSystem files;
    const DiskServices services{search, files, *collator};
    RecordingGrid grid;
    const std::optional<ListingReport> report = SviRead(grid, dir + "/", services);
    const std::size_t matched = search.find(dir + "/*.svi", attr::Everything).size();
    fuzz::require(report.has_value() == (matched > 0), "a listing runs when index files match");
    if (!report) return 0;
    const auto readable = readableIndexFiles(dir + "/");
    checkRows(grid, dir + "/", readable, *collator);
    fuzz::require(report->read == static_cast<int>(readable.size()), "the report counts the rows");
    fuzz::require(report->failures.size() == matched - readable.size(),
                  "the report names each entry that could not be read");
    return 0;
}
