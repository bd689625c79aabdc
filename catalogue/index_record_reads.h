// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/index_record.h"

namespace tolvane {

class FileSystem;

// The index records of a listing, taken in the listing's order. Where the file system allows
// reads from several threads and the listing is long, a few threads read ahead in that order, so
// the file system's latencies overlap; otherwise each record is read when it is taken.
class IndexRecordReads {
public:
    IndexRecordReads(const FileSystem& files, std::vector<std::string> paths);
    ~IndexRecordReads();
    IndexRecordReads(const IndexRecordReads&) = delete;
    IndexRecordReads& operator=(const IndexRecordReads&) = delete;

    // The record of paths[index], read once; throws the IoError of its read. Each index is taken
    // at most once.
    [[nodiscard]] IndexRecord take(std::size_t index);

private:
    struct Read {
        IndexRecord record;
        std::exception_ptr error;
    };

    void readAhead();
    void readOne(std::size_t index);

    const FileSystem& m_files;
    std::vector<std::string> m_paths;
    std::vector<Read> m_reads;
    std::vector<char> m_chunkDone;  // guarded by m_mutex
    std::mutex m_mutex;
    std::condition_variable m_chunkFinished;
    std::atomic<std::size_t> m_nextChunk = 0;
    std::atomic<bool> m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace tolvane
