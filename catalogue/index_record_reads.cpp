// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/index_record_reads.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file_system.h"

namespace tolvane {

namespace {

// Below this a listing takes less time than starting the threads.
constexpr std::size_t kShortestParallelListing = 64;
// Enough to keep a disk's queue busy; more only contend for the directory's locks.
constexpr unsigned kReadThreads = 4;
// Records claimed at a time: neighbours in the directory tend to be neighbours on the disk.
constexpr std::size_t kChunk = 32;

}  // namespace

IndexRecordReads::IndexRecordReads(const FileSystem& files, std::vector<std::string> paths)
    : m_files(files), m_paths(std::move(paths)) {
    if (m_paths.size() < kShortestParallelListing || !m_files.readsInParallel()) return;
    m_reads.resize(m_paths.size());
    m_chunkDone.assign((m_paths.size() + kChunk - 1) / kChunk, 0);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, kReadThreads);
    try {
        for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { readAhead(); });
    } catch (const std::system_error&) {
        // Fewer threads read ahead; with none, take() reads each record itself.
    }
}

IndexRecordReads::~IndexRecordReads() {
    m_stop = true;
    for (std::thread& thread : m_threads) thread.join();
}

void IndexRecordReads::readAhead() {
    while (!m_stop) {
        const std::size_t chunk = m_nextChunk.fetch_add(1);
        if (chunk >= m_chunkDone.size()) return;
        const std::size_t end = std::min(m_paths.size(), (chunk + 1) * kChunk);
        for (std::size_t index = chunk * kChunk; index < end && !m_stop; ++index) readOne(index);
        {
            const std::lock_guard lock(m_mutex);
            m_chunkDone[chunk] = 1;
        }
        m_chunkFinished.notify_all();
    }
}

void IndexRecordReads::readOne(std::size_t index) {
    try {
        m_reads[index].record = ReadIndexRecord(m_files, m_paths[index]);
    } catch (...) {
        m_reads[index].error = std::current_exception();
    }
}

IndexRecord IndexRecordReads::take(std::size_t index) {
    if (m_threads.empty()) return ReadIndexRecord(m_files, m_paths.at(index));
    {
        std::unique_lock lock(m_mutex);
        m_chunkFinished.wait(lock, [&] { return m_chunkDone[index / kChunk] != 0; });
    }
    Read& read = m_reads.at(index);
    if (read.error) std::rethrow_exception(read.error);
    return std::move(read.record);
}

}  // namespace tolvane
