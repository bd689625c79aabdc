// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/svi_read.h"

#include <cstdint>
#include <future>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogue/grid_sort.h"
#include "catalogue/index_record.h"
#include "catalogue/index_row_reads.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/errors.h"
#include "platform/file_attributes.h"
#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

void resetHeadings(RecordingGrid& grid) {
    grid.setCell(column::Mark, 0, {});
    grid.setColumnWidth(column::Mark, 0);
    for (int col = column::Channel; col <= column::DataPath; ++col) {
        grid.setCell(col, 0, columnHeading(col));
    }
}

// The record's own texts move into the row rather than being copied, as the record is
// dropped once its row is made.
std::string takeColumnText(IndexRecord& record, int col) {
    switch (col) {
        case column::Station:
            return std::move(record.StationName);
        case column::Title:
            return std::move(record.ProgrammeTitle);
        case column::User:
            return std::move(record.UserName);
        default:
            return recordColumnText(record, col);
    }
}

// The cells a listed index file fills, column::Mark to column::DataPath; made on the threads
// that read the files.
RecordingGrid::Row makeRow(const std::string& dir, const std::string& name, IndexRecord record) {
    RecordingGrid::Row row;
    row[column::IndexPath] = dir + name;
    row[column::DataPath] = dataFilePath(dir, name);
    for (int col = column::Channel; col <= column::User; ++col) {
        row[static_cast<std::size_t>(col)] = takeColumnText(record, col);
    }
    row[column::ExportName] = exportName(row[column::Title], name);
    return row;
}

void fillRow(RecordingGrid& grid, int row, RecordingGrid::Row cells) {
    for (int col = column::Mark; col <= column::DataPath; ++col) {
        grid.setCell(col, row, std::move(cells[static_cast<std::size_t>(col)]));
    }
}

// Below this a listing sorts its few rows sooner than a thread starts.
constexpr std::size_t kShortestOrderAhead = 64;

// Works out, on a thread of its own while the files are read, the order in which the listing's
// sort leaves the rows should every entry give its row: the index paths alone decide it.
class OrderWorkedOutAhead {
public:
    OrderWorkedOutAhead(const std::string& dir, std::span<const DirectoryEntry> entries,
                        const TextCollator& collator, bool descending) {
        if (entries.size() < kShortestOrderAhead) return;
        try {
            m_order = std::async(std::launch::async, [&dir, entries, &collator, descending] {
                return orderOfPaths(dir, entries, collator, descending);
            });
        } catch (const std::system_error&) {
            // No thread to spare: the filled grid is sorted instead.
        }
    }

    // The order, once worked out; nullopt for a short listing or when no thread worked it out.
    [[nodiscard]] std::optional<std::vector<int>> take() {
        if (!m_order.valid()) return std::nullopt;
        return m_order.get();
    }

private:
    static std::vector<int> orderOfPaths(const std::string& dir,
                                         std::span<const DirectoryEntry> entries,
                                         const TextCollator& collator, bool descending) {
        std::vector<std::string> paths;
        paths.reserve(entries.size());
        for (const DirectoryEntry& entry : entries) paths.push_back(dir + entry.name);
        const std::vector<std::string_view> texts(paths.begin(), paths.end());
        return sortedOrder(texts, collator, descending, LikelyOrder::Bytes);
    }

    std::future<std::vector<int>> m_order;
};

// Sorts the listed rows by index path; the order worked out ahead holds when the rows are those
// of every entry, in the entries' order.
void sortListing(RecordingGrid& grid, std::size_t entryCount, bool everyEntryListed,
                 OrderWorkedOutAhead& ahead, const TextCollator& collator) {
    std::optional<std::vector<int>> order = ahead.take();
    const bool orderHolds = everyEntryListed && grid.rowCount() - 1 == static_cast<int>(entryCount);
    if (order && orderHolds) {
        sortInOrder(grid, column::IndexPath, std::move(*order));
    } else {
        sort(grid, column::IndexPath, collator, LikelyOrder::Bytes);
    }
}

void clearRecordColumns(RecordingGrid& grid, int row) {
    for (int col = column::Mark; col <= column::DataPath; ++col) grid.setCell(col, row, {});
}

ListingReport report(int read, std::vector<std::string> failures) {
    ListingReport result;
    result.read = read;
    result.statusText = toText(read) + " 個の番組を読み込んだよ";
    if (failures.size() == 1) {
        result.statusText += " / " + failures.front();
    } else if (failures.size() > 1) {
        result.statusText += " / 読み込めなかったファイル " +
                             toText(static_cast<std::int64_t>(failures.size())) + " 個";
        result.errorText = "次のファイルを読み込めませんでした:";
        for (const std::string& failure : failures) result.errorText += "\n" + failure;
    }
    result.failures = std::move(failures);
    return result;
}

}  // namespace

std::optional<ListingReport> SviRead(RecordingGrid& grid, const std::string& dir,
                                     const DiskServices& services) {
    const auto entries =
        services.search.find(dir + std::string(kIndexFileWildcard), attr::Everything);
    if (entries.empty()) return std::nullopt;

    // A view hears of the new list once, not of every cell.
    const GridChangeBatch batch(grid);
    resetHeadings(grid);
    grid.reserveRows(grid.rowCount() + static_cast<int>(entries.size()));
    const IndexRowReads::RowMaker rowOf = [&dir](const DirectoryEntry& entry, IndexRecord record) {
        return makeRow(dir, entry.name, std::move(record));
    };
    IndexRowReads reads(services.files, dir, entries, rowOf);
    OrderWorkedOutAhead ahead(dir, entries, services.collator,
                              sortsDescending(grid, column::IndexPath));
    std::vector<std::string> failures;
    int row = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        ++row;
        grid.addRow();
        try {
            fillRow(grid, row, reads.take(index));
        } catch (const IoError& error) {
            // The row and its spare go back to how they were, so the next entry fills the row.
            failures.emplace_back(error.what());
            clearRecordColumns(grid, row);
            grid.setRowCount(grid.rowCount() - 1);
            --row;
        }
    }
    grid.setRowCount(grid.rowCount() - 1);
    sortListing(grid, entries.size(), failures.empty(), ahead, services.collator);
    return report(row, std::move(failures));
}

}  // namespace tolvane
