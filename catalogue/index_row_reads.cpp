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
// Enough to keep a disk's queue busy, to overlap the kernel's work per file and to build the rows'
// texts in parallel; more only contend for the process's and the directory's locks.
constexpr unsigned kReadThreads = 12;
// How far the reads may run ahead of the rows taken, in chunks: the rows read and not yet taken
// stay a few hundred kilobytes however slow the taker.
constexpr std::size_t kChunksAhead = 64;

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
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_chunkTaken.notify_all();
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

// The next chunk to read, once it lies within the window ahead of the chunks taken; nullopt when
// every chunk is claimed or the reads are to stop. Any waiting reader may claim the next chunk, so
// one wake-up per chunk taken is enough.
std::optional<std::size_t> IndexRowReads::claimChunk() {
    std::unique_lock lock(m_mutex);
    m_chunkTaken.wait(lock, [&] {
        return m_stop || m_nextChunk >= m_chunkCount || m_nextChunk < m_takenChunks + kChunksAhead;
    });
    if (m_stop || m_nextChunk >= m_chunkCount) return std::nullopt;
    return m_nextChunk++;
}

void IndexRowReads::readAhead() {
    while (const std::optional<std::size_t> chunk = claimChunk()) {
        std::unique_ptr<Chunk> reads = readChunk(*chunk);
        {
            const std::lock_guard lock(m_mutex);
            m_chunks[*chunk] = std::move(reads);
        }
        m_chunkRead.notify_one();  // only take() waits for a chunk
    }
}

// Moves the chunk out of those shared with the readers once read: its rows are then taken without
// a lock, and the readers may move on.
void IndexRowReads::takeChunk(std::size_t chunk) {
    std::unique_lock lock(m_mutex);
    if (chunk > m_takenChunks) {
        // Chunks passed over count as taken, so the one wanted lies within the window.
        m_takenChunks = chunk;
        m_chunkTaken.notify_all();
    }
    m_chunkRead.wait(lock, [&] { return m_chunks[chunk] != nullptr; });
    m_current = std::move(m_chunks[chunk]);
    m_currentChunk = chunk;
    m_takenChunks = chunk + 1;
    lock.unlock();
    m_chunkTaken.notify_one();
}

RecordingGrid::Row IndexRowReads::take(std::size_t index) {
    if (m_threads.empty()) return readEntry(index);
    const std::size_t chunk = index / kChunk;
    if (!m_current || m_currentChunk != chunk) takeChunk(chunk);
    Read read = std::move((*m_current)[index % kChunk]);
    if (read.error) std::rethrow_exception(read.error);
    return std::move(read.row);
}

}  // namespace tolvane
