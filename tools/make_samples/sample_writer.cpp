// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/sample_writer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/path_text.h"
#include "tools/index_writer/index_file_writer.h"
#include "tools/make_samples/stream_cut.h"
#include "tools/make_samples/stream_source.h"

namespace tolvane {

namespace {

// Puts planned recordings on disk. writeSamples() looks up or makes the stream for a sample's
// duration, and writeSample() cuts it, writes the pieces into the sample's folder and finishes
// with the index file. Samples of equal duration share one stream, which writeSample() only reads.
// A failure leaves as an exception, and files written up to then stay where they are.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late error such as a full disk shows in the state tested
    // next; the destructor would drop it silently.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Both cutters return exactly count pieces or throw, so a sample never gets fewer segments than
// planned.
std::vector<std::string> segmentsOf(const SampleStream& stream, unsigned count) {
    return stream.programStream ? cutAtPacks(stream.bytes, count) : cutEvenly(stream.bytes, count);
}

WrittenRecording writeSample(const std::string& dir, const SampleRecording& sample,
                             const SampleStream& stream) {
    WrittenRecording written;
    // A copy, so the plan keeps its SizeBytes of 0 and the sum below starts from there.
    written.record = sample.record;
    const std::string folder = dir + kPathSeparator + sample.name;
    std::filesystem::create_directories(folder);
    const std::vector<std::string> segments = segmentsOf(stream, sample.segmentCount);
    for (unsigned part = 0; part < segments.size(); ++part) {
        const std::string path = folder + kPathSeparator + segmentName(sample.name, part);
        writeFile(path, segments[part]);
        written.segmentPaths.push_back(path);
        written.record.SizeBytes += static_cast<std::int64_t>(segments[part].size());
    }
    written.indexPath = dir + kPathSeparator + sample.name + ".svi";
    // Has to follow the loop, because the record carries the size added up there.
    writeIndexFile(written.indexPath, written.record);
    return written;
}

}  // namespace

std::string segmentName(const std::string& name, unsigned part) {
    return part == 0 ? name + ".m2p" : name + "_" + std::to_string(part) + ".m2p";
}

std::vector<WrittenRecording> writeSamples(const std::string& dir,
                                           const std::vector<SampleRecording>& samples,
                                           StreamSource& source) {
    // Keyed by seconds. The planned programmes last 3, 6 or 9 seconds, so source.make() runs at
    // most three times for them, whatever the count.
    std::map<unsigned, SampleStream> streams;
    std::vector<WrittenRecording> written;
    for (const SampleRecording& sample : samples) {
        const unsigned seconds = sample.record.DurationSeconds;
        auto stream = streams.find(seconds);
        if (stream == streams.end()) stream = streams.emplace(seconds, source.make(seconds)).first;
        written.push_back(writeSample(dir, sample, stream->second));
    }
    return written;
}

}  // namespace tolvane
