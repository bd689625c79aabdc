// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/ffmpeg_stream_source.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/program_search.h"
#include "tools/support/child_process.h"
#include "tools/support/sample_stream.h"
#include "tools/support/temp_folder.h"

namespace tolvane {

namespace {

// Has ffmpeg encode into a file in a scratch folder, then loads that file into memory and hands
// the bytes on, marked as a program stream. make() needs ffmpeg on PATH, which available() lets a
// caller find out beforehand.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream buffer directly and leave the state flags alone, so this test
    // catches a file that could not be opened.
    if (!in.eof() && in.fail()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

}  // namespace

SampleStream FfmpegStreamSource::make(unsigned seconds) {
    const TempFolder scratch("tolvane-samples");
    const std::string output = scratch.file("stream.m2p");
    SampleStreamFormat format;
    format.seconds = seconds;
    format.videoBitrate = "2000k";
    format.audioBitrate = "192k";
    // A result of -1, for a program that did not start or was killed, fails here just like a
    // nonzero exit code.
    if (runProgram(sampleStreamCommand(format, output)) != 0)
        throw std::runtime_error("ffmpeg failed to make a " + std::to_string(seconds) +
                                 " s stream");
    // The flag true makes the sample writer cut these bytes at pack headers.
    return {readAll(output), true};
}

std::string FfmpegStreamSource::description() const {
    return "segments are MPEG-2 program streams made with ffmpeg";
}

bool FfmpegStreamSource::available() {
    return isOnPath("ffmpeg");
}

}  // namespace tolvane
