// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/sample_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>

#include "catalogue/index_record.h"
#include "platform/program_search.h"
#include "tests/support/temp_dir.h"
#include "tools/make_samples/ffmpeg_stream_source.h"
#include "tools/make_samples/plain_byte_source.h"
#include "tools/make_samples/sample_plan.h"
#include "tools/support/child_process.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Writes planned samples into a temporary directory and reads them back from disk. KeepingSource
// stands between writeSamples and the real source, so that the segments, joined again, can be
// compared with the stream they were cut from. expectRecorderLayout checks names, file counts,
// sizes and the index record for both sources. One test uses plain bytes and needs no other
// program; the other has ffmpeg encode the streams and is skipped without it.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joinSegments(const WrittenRecording& written) {
    std::string joined;
    for (const auto& path : written.segmentPaths) joined += readAll(path);
    return joined;
}

// Passes streams through and keeps each, to compare the segments with.
class KeepingSource final : public StreamSource {
public:
    // Holds a reference, so the inner source must outlive this one.
    explicit KeepingSource(StreamSource& inner) : m_inner(inner) {}
    SampleStream make(unsigned seconds) override {
        ++m_made;
        // Streams are kept by duration. A second request for the same duration would replace the
        // kept stream but still raise m_made, which is how the test notices needless encoding.
        return m_kept[seconds] = m_inner.make(seconds);
    }
    [[nodiscard]] std::string description() const override { return m_inner.description(); }

    // Throws std::out_of_range for a duration that was never requested.
    [[nodiscard]] const std::string& kept(unsigned seconds) const {
        return m_kept.at(seconds).bytes;
    }
    [[nodiscard]] int made() const { return m_made; }

private:
    StreamSource& m_inner;
    std::map<unsigned, SampleStream> m_kept;
    int m_made = 0;
};

// Checks the files a listing expects: N.svi holding the record, folder N with its segments.
void expectRecorderLayout(const TempDir& dir, const SampleRecording& sample,
                          const WrittenRecording& written) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(written.indexPath, dir.file(sample.name + ".svi"));
    const std::string block = readAll(written.indexPath);
    // ASSERT leaves this helper but not the test calling it, so the remaining samples are still
    // checked.
    ASSERT_EQ(block.size(), IndexRecord::kBlockSize);
    // The record on disk is compared with the written one, not the planned one, because the writer
    // fills in SizeBytes, which is 0 in the plan.
    EXPECT_EQ(decodeIndexRecord(std::as_bytes(std::span(block))), written.record);

    ASSERT_TRUE(fs::is_directory(dir.file(sample.name)));
    std::size_t files = 0;
    // Counting the directory's entries finds stray files, which the loop over segmentPaths would
    // not see.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.file(sample.name)))
        ++files;
    ASSERT_EQ(files, sample.segmentCount);
    // Must hold before the loop below, which indexes segmentPaths by part.
    ASSERT_EQ(written.segmentPaths.size(), sample.segmentCount);
    std::int64_t total = 0;
    for (unsigned part = 0; part < sample.segmentCount; ++part) {
        EXPECT_EQ(written.segmentPaths[part],
                  dir.file(sample.name + "/" + segmentName(sample.name, part)));
        // SizeBytes covers the segments together, so their sizes on disk are added up.
        total += static_cast<std::int64_t>(fs::file_size(written.segmentPaths[part]));
    }
    EXPECT_EQ(written.record.SizeBytes, total);
    EXPECT_EQ(written.record.ProgrammeTitle, sample.record.ProgrammeTitle);
}

// The first segment has no suffix; part 1, the second one, gets _1.
TEST(SegmentName, NumbersTheSegmentsAfterTheFirst) {
    EXPECT_EQ(segmentName("200503072105001", 0), "200503072105001.m2p");
    EXPECT_EQ(segmentName("200503072105001", 1), "200503072105001_1.m2p");
    EXPECT_EQ(segmentName("200503072105001", 2), "200503072105001_2.m2p");
}

TEST(WriteSamples, WithoutFfmpegWritesTheLayoutWithPlainBytes) {
    const TempDir dir;
    PlainByteSource plain;
    KeepingSource source(plain);
    const auto samples = planSamples(8);
    const auto written = writeSamples(dir.path(), samples, source);

    ASSERT_EQ(written.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        expectRecorderLayout(dir, samples[i], written[i]);
        // Samples with the same duration share one stream, so both are compared with the same kept
        // bytes although they may be cut into different numbers of segments.
        EXPECT_EQ(joinSegments(written[i]), source.kept(samples[i].record.DurationSeconds));
    }
    EXPECT_EQ(source.made(), 3) << "one stream per distinct duration";
}

// ffprobe's view of a file: its format name and duration in seconds.
std::map<std::string, std::string> probe(const TempDir& dir, const std::string& path) {
    // The report is written into dir, which is why the caller passes a scratch directory and not
    // the one holding the samples.
    const std::string output = dir.file("probe.txt");
    EXPECT_EQ(runProgram({"ffprobe", "-v", "error", "-show_entries", "format=format_name,duration",
                          "-of", "default=noprint_wrappers=1", path},
                         output),
              0);
    std::map<std::string, std::string> fields;
    std::istringstream lines(readAll(output));
    for (std::string line; std::getline(lines, line);) {
        // With noprint_wrappers=1 ffprobe prints bare key=value lines; a line without an equals
        // sign is passed over.
        if (const auto equals = line.find('='); equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

TEST(WriteSamples, WithFfmpegCutsOneProgramStreamAtPacks) {
    if (!FfmpegStreamSource::available()) GTEST_SKIP() << "ffmpeg is not on PATH";
    const TempDir dir;
    FfmpegStreamSource ffmpeg;
    KeepingSource source(ffmpeg);
    // Three samples keep the encoding short; the last check of this test makes sure that they
    // still include a recording of several segments.
    const auto samples = planSamples(3);
    const auto written = writeSamples(dir.path(), samples, source);

    const TempDir scratch;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        expectRecorderLayout(dir, samples[i], written[i]);
        const unsigned seconds = samples[i].record.DurationSeconds;
        const std::string joined = joinSegments(written[i]);
        EXPECT_EQ(joined, source.kept(seconds));
        // A segment must begin with the pack start code 00 00 01 BA, so that it can be read from
        // its first byte. The length 4 is given because the literal starts with zero bytes, which
        // would otherwise end the string.
        for (const auto& path : written[i].segmentPaths)
            EXPECT_EQ(readAll(path).substr(0, 4), std::string("\0\0\1\xBA", 4)) << path;

        // Without ffprobe the layout and byte checks above still count; just the look at format
        // and duration is left out.
        if (!isOnPath("ffprobe")) continue;
        const std::string joinPath = scratch.write(samples[i].name + ".m2p", joined);
        const auto fields = probe(scratch, joinPath);
        // The format is mpeg, ffprobe's name for a program stream. A missing field becomes an
        // empty string here, so it fails the comparison instead of throwing.
        EXPECT_EQ(fields.count("format_name") ? fields.at("format_name") : "", "mpeg");
        ASSERT_TRUE(fields.count("duration")) << joinPath;
        // The duration may differ by 0.3 seconds, as a stream consists of whole frames and need
        // not end exactly on the second.
        EXPECT_NEAR(std::atof(fields.at("duration").c_str()), seconds, 0.3) << joinPath;
    }
    EXPECT_GT(samples[1].segmentCount, 1U) << "the fixture must hold a multi-segment recording";
}

}  // namespace
}  // namespace tolvane
