// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/index_row_reads.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/directory_search.h"
#include "platform/file_system.h"

namespace tolvane {

namespace {

// Below this a listing takes less time than starting the threads.
constexpr std::size_t kShortestParallelListing = 64;
// Enough to keep a disk's queue busy and to overlap the kernel's work per file; more only
// contend for the directory's locks.
constexpr unsigned kReadThreads = 8;

}  // namespace

IndexRowReads::IndexRowReads(const FileSystem& files, const std::string& dir,
                             std::span<const DirectoryEntry> entries, const RowMaker& makeRow)
    : m_files(files),
      m_directory(files.openDirectory(dir)),
      m_entries(entries),
      m_makeRow(makeRow) {
    if (m_entries.size() < kShortestParallelListing || !m_files.readsInParallel()) return;
    m_chunkCount = (m_entries.size() + kChunk - 1) / kChunk;
    m_chunks.resize(m_chunkCount);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, kReadThreads);
    try {
        for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { readAhead(); });
    } catch (const std::system_error&) {
        // Fewer threads read ahead; with none, take() reads and makes each row itself.
    }
}

IndexRowReads::~IndexRowReads() {
    m_stop = true;
    for (std::thread& thread : m_threads) thread.join();
}

RecordingGrid::Row IndexRowReads::readEntry(std::size_t index) const {
    const DirectoryEntry& entry = m_entries[index];
    return m_makeRow(entry, ReadIndexRecord(*m_files.openInDirectory(*m_directory, entry.name)));
}

std::unique_ptr<IndexRowReads::Chunk> IndexRowReads::readChunk(std::size_t chunk) const {
    auto reads = std::make_unique<Chunk>();
    const std::size_t first = chunk * kChunk;
    const std::size_t end = std::min(m_entries.size(), first + kChunk);
    for (std::size_t index = first; index < end; ++index) {
        try {
            (*reads)[index - first].row = readEntry(index);
        } catch (...) {
            (*reads)[index - first].error = std::current_exception();
        }
    }
    return reads;
}

void IndexRowReads::readAhead() {
    while (!m_stop) {
        const std::size_t chunk = m_nextChunk.fetch_add(1);
        if (chunk >= m_chunkCount) return;
        std::unique_ptr<Chunk> reads = readChunk(chunk);
        {
            const std::lock_guard lock(m_mutex);
            m_chunks[chunk] = std::move(reads);
        }
        m_chunkRead.notify_all();
    }
}

RecordingGrid::Row IndexRowReads::take(std::size_t index) {
    if (m_threads.empty()) return readEntry(index);
    const std::size_t chunk = index / kChunk;
    std::unique_lock lock(m_mutex);
    m_chunkRead.wait(lock, [&] { return m_chunks[chunk] != nullptr; });
    Read read = std::move((*m_chunks[chunk])[index % kChunk]);
    // A taken chunk's memory goes at once: the threads may be far ahead.
    if (index % kChunk == kChunk - 1 || index + 1 == m_entries.size()) m_chunks[chunk].reset();
    if (read.error) std::rethrow_exception(read.error);
    return std::move(read.row);
}

}  // namespace tolvane
