// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"
#include "tools/support/child_process.h"

namespace tolvane::cscript::test {

// The script path as Tolvane gives it.
inline const std::string kScript =
    "c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs";

// Writes an MPEG-2 program stream like the recorder's, 160x120 at 29.97 frames, 48 kHz stereo.
void makeSample(const std::string& path, int seconds);

// ffprobe's entries for the file, stream entries prefixed by the codec type ("video.width"):
// the format's name and duration, each stream's codec, tag, size, sample rate and channels.
[[nodiscard]] std::map<std::string, std::string> probe(const std::string& path);

// The path of a program on PATH, "" when it is not there.
[[nodiscard]] std::string onPath(const std::string& name);

// The number of video frames ffprobe decodes in the file.
[[nodiscard]] int videoFrameCount(const std::string& path);

// A 2-second sample in a fresh folder and the built cscript.exe to encode it, with TMPDIR
// pointing at a folder of its own so that a test sees the pass logs go. Skips the test where
// ffmpeg or ffprobe is missing.
class EncodingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs cscript.exe as Tolvane does, with the options after its fixed audio setting; the
    // output path is output() unless another is given.
    [[nodiscard]] CapturedRun encode(const std::string& input, const std::string& options,
                                     const std::string& outputPath = {}) const;

    // The sample twice over in one file, as a recording joined from two segments whose clock
    // restarts at the join.
    [[nodiscard]] std::string joinedSample() const;

    // The output path as given, before cscript.exe adds an ending.
    [[nodiscard]] std::string output() const { return m_dir.file("out/title_rec"); }

    [[nodiscard]] bool logsRemoved() const;

    // What every finished run shows: progress from 0% to 100% and "done", 50% between the two
    // passes only when there are two, and no pass log left behind.
    void expectProgressAndNoLogs(const CapturedRun& run, bool twoPass,
                                 const std::string& options) const;

    tolvane::test::TempDir m_dir;
    std::string m_logs;
    std::optional<std::string> m_givenTmp;
    std::string m_sample;
};

}  // namespace tolvane::cscript::test
