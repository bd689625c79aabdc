// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/index_record.h"

namespace tolvane {

class FileSystem;
class OpenDirectory;
struct DirectoryEntry;

// The index records of a listing, taken in the listing's order. Where the file system allows
// reads from several threads and the listing is long, a few threads read ahead in that order, so
// the file system's latencies overlap; otherwise each record is read when it is taken.
class IndexRecordReads {
public:
    // Reads dir + the name of each entry, opened within dir held open; entries must outlive this.
    IndexRecordReads(const FileSystem& files, const std::string& dir,
                     std::span<const DirectoryEntry> entries);
    ~IndexRecordReads();
    IndexRecordReads(const IndexRecordReads&) = delete;
    IndexRecordReads& operator=(const IndexRecordReads&) = delete;

    // The record of entries[index], read once; throws the IoError of its read. Indexes are taken
    // in increasing order, each at most once.
    [[nodiscard]] IndexRecord take(std::size_t index);

private:
    static constexpr std::size_t kChunk = 32;

    struct Read {
        IndexRecord record;
        std::exception_ptr error;
    };
    using Chunk = std::array<Read, kChunk>;

    [[nodiscard]] IndexRecord readEntry(std::size_t index) const;
    void readAhead();
    [[nodiscard]] std::unique_ptr<Chunk> readChunk(std::size_t chunk) const;

    const FileSystem& m_files;
    std::unique_ptr<OpenDirectory> m_directory;
    std::span<const DirectoryEntry> m_entries;
    std::size_t m_chunkCount = 0;
    // Guarded by m_mutex: the chunks read and not yet taken.
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::mutex m_mutex;
    std::condition_variable m_chunkRead;
    std::atomic<std::size_t> m_nextChunk = 0;
    std::atomic<bool> m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace tolvane
