// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/sample_stream.h"

namespace tolvane {

// Builds the command as one list element per argument, so outputPath needs no quoting when the
// list is run without a shell. ffmpeg applies options to the next file named, so the two generated
// inputs come first, then what shapes the output, and outputPath last.
std::vector<std::string> sampleStreamCommand(const SampleStreamFormat& format,
                                             const std::string& outputPath) {
    const std::string size = std::to_string(format.width) + "x" + std::to_string(format.height);
    // Both lavfi sources run without end. -t stands after the inputs and so limits the output:
    // seconds = 1 gives about 30 frames.
    std::vector<std::string> command{"ffmpeg",   "-hide_banner",
                                     "-nostdin", "-loglevel",
                                     "error",    "-y",
                                     "-f",       "lavfi",
                                     "-i",       "testsrc2=size=" + size + ":rate=30000/1001",
                                     "-f",       "lavfi",
                                     "-i",       "sine=frequency=440:sample_rate=48000",
                                     "-t",       std::to_string(format.seconds),
                                     "-c:v",     "mpeg2video"};
    if (!format.videoBitrate.empty()) command.insert(command.end(), {"-b:v", format.videoBitrate});
    command.insert(command.end(), {"-c:a", "mp2"});
    if (!format.audioBitrate.empty()) command.insert(command.end(), {"-b:a", format.audioBitrate});
    if (format.channels != 1)
        command.insert(command.end(), {"-ac", std::to_string(format.channels)});
    // -fflags reaches the muxer and -flags the encoders; bit-exact output needs both.
    command.insert(command.end(),
                   {"-fflags", "+bitexact", "-flags", "+bitexact", "-f", "vob", outputPath});
    return command;
}

}  // namespace tolvane
