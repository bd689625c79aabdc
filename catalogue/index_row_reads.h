// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/index_record.h"
#include "catalogue/recording_grid.h"

namespace tolvane {

class FileSystem;
class OpenDirectory;
struct DirectoryEntry;

// The grid rows a listing makes of its index files, taken in the listing's order. Where the file
// system allows reads from several threads and the listing is long, a few threads read the files
// and make their rows ahead in that order, so the file system's latencies overlap and the rows'
// texts are built in parallel; otherwise each row is read and made when it is taken.
class IndexRowReads {
public:
    // Makes the row of an entry from its record; called on any of the reading threads.
    using RowMaker = std::function<RecordingGrid::Row(const DirectoryEntry& entry, IndexRecord)>;

    // Reads dir + the name of each entry, opened within dir held open; entries and makeRow must
    // outlive this.
    IndexRowReads(const FileSystem& files, const std::string& dir,
                  std::span<const DirectoryEntry> entries, const RowMaker& makeRow);
    ~IndexRowReads();
    IndexRowReads(const IndexRowReads&) = delete;
    IndexRowReads& operator=(const IndexRowReads&) = delete;

    // The row of entries[index], read and made once; throws the IoError of its read. Indexes are
    // taken in increasing order, each at most once.
    [[nodiscard]] RecordingGrid::Row take(std::size_t index);

private:
    static constexpr std::size_t kChunk = 32;

    struct Read {
        RecordingGrid::Row row;
        std::exception_ptr error;
    };
    using Chunk = std::array<Read, kChunk>;

    [[nodiscard]] RecordingGrid::Row readEntry(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> claimChunk();
    void readAhead();
    void takeChunk(std::size_t chunk);
    [[nodiscard]] std::unique_ptr<Chunk> readChunk(std::size_t chunk) const;

    const FileSystem& m_files;
    std::unique_ptr<OpenDirectory> m_directory;
    std::span<const DirectoryEntry> m_entries;
    const RowMaker& m_makeRow;
    std::size_t m_chunkCount = 0;
    // Guarded by m_mutex: the chunks read and not yet taken, the next chunk to claim, how many
    // chunks have been taken, and whether the reads are to stop.
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::size_t m_nextChunk = 0;
    std::size_t m_takenChunks = 0;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_chunkRead;
    std::condition_variable m_chunkTaken;
    // take()'s own: the chunk whose rows it is taking.
    std::unique_ptr<Chunk> m_current;
    std::size_t m_currentChunk = 0;
    std::vector<std::thread> m_threads;
};

}  // namespace tolvane
