// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/index_row_reads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Rows read ahead wait for the taker: a taker that has not begun holds a bounded part of a long
// listing, and one that stops early (an error, a closed window) is not kept waiting.
TEST(IndexRowReadsTest, ReadsStayABoundedWayAheadOfTheTaker) {
    constexpr std::size_t kFiles = 6000;
    test::TempDir dir;
    std::vector<DirectoryEntry> entries;
    for (std::size_t i = 0; i < kFiles; ++i) {
        const std::string name = std::to_string(100000 + i);
        test::IndexFileBuilder().title("番組" + name).writeTo(dir, name);
        entries.push_back({name + ".svi", 0});
    }
    std::atomic<std::size_t> made = 0;
    const IndexRowReads::RowMaker makeRow = [&made](const DirectoryEntry&, IndexRecord record) {
        ++made;
        RecordingGrid::Row row;
        row[1] = record.ProgrammeTitle;
        return row;
    };
    const PosixFileSystem files;
    ASSERT_TRUE(files.readsInParallel());
    {
        IndexRowReads reads(files, dir.path() + "/", entries, makeRow);
        // Until the reads come to rest (or five seconds have passed).
        std::size_t seen = 0;
        for (int wait = 0; wait < 50 && (seen == 0 || made != seen); ++wait) {
            seen = made;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_LT(made, kFiles / 2);
        EXPECT_EQ(reads.take(0)[1], "番組100000");
        EXPECT_EQ(reads.take(1)[1], "番組100001");
    }  // stops with the readers waiting
    IndexRowReads all(files, dir.path() + "/", entries, makeRow);
    for (std::size_t i = 0; i < kFiles; ++i) {
        ASSERT_EQ(all.take(i)[1], "番組" + std::to_string(100000 + i));
    }
}

}  // namespace
}  // namespace tolvane
