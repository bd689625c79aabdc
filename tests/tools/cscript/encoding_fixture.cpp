// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/tools/cscript/encoding_fixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/program_search.h"
#include "tools/support/sample_stream.h"

namespace tolvane::cscript::test {
namespace {

// Drives ffmpeg, ffprobe and the cscript.exe under test as child processes and hands what they
// print to the tests. SetUp must run first: it points TMPDIR at an empty folder and writes the
// sample that encode and joinedSample build on. encode then starts cscript.exe, which inherits
// that TMPDIR, so logsRemoved can judge the clean-up by whether the folder is empty. probe and
// videoFrameCount inspect a finished file by parsing ffprobe's text.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

bool haveFfmpeg() {
    return runCapturing({"ffmpeg", "-version"}).exitCode == 0 &&
           runCapturing({"ffprobe", "-version"}).exitCode == 0;
}

}  // namespace

void makeSample(const std::string& path, int seconds) {
    SampleStreamFormat format;
    format.seconds = static_cast<unsigned>(seconds);
    format.width = 160;
    format.height = 120;
    format.channels = 2;
    // ASSERT_EQ returns from this function only, which is why it is void; the caller carries on
    // after a failure unless it checks for one.
    const CapturedRun run = runCapturing(sampleStreamCommand(format, path));
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

std::map<std::string, std::string> probe(const std::string& path) {
    const CapturedRun run =
        runCapturing({"ffprobe", "-v", "error", "-show_entries",
                      "format=format_name,duration:stream=codec_type,codec_name,codec_tag_string,"
                      "width,height,sample_rate,channels",
                      path});
    std::map<std::string, std::string> entries;
    // Entries wait here until their section closes, because the prefix depends on codec_type,
    // which may come after other keys. With codec_type=video, width=160 becomes "video.width"; the
    // format's duration stays "duration".
    std::map<std::string, std::string> section;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            section[line.substr(0, equals)] = line.substr(equals + 1);
        } else if (line == "[/STREAM]" || line == "[/FORMAT]") {
            const std::string prefix = line == "[/STREAM]" ? section["codec_type"] + "." : "";
            // A later stream of the same type overwrites the entries of an earlier one.
            for (const auto& [key, value] : section) entries[prefix + key] = value;
            // Without this the next section would inherit keys it does not print itself, such as a
            // video's width in an audio stream.
            section.clear();
        }
    }
    return entries;
}

std::string onPath(const std::string& name) {
    return findOnSearchPath(name, environmentSearchPath(), isExecutableFile);
}

int videoFrameCount(const std::string& path) {
    const CapturedRun run =
        runCapturing({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                      "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path});
    // atoi stops at the line end after the number and gives 0 when the output does not start with
    // one.
    return std::atoi(run.output.c_str());
}

void EncodingFixture::SetUp() {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg or ffprobe is not installed";
    m_logs = m_dir.makeFolder("tmp");
    // Copied before setenv below, which replaces the value and may invalidate the pointer getenv
    // returned.
    if (const char* given = std::getenv("TMPDIR")) m_givenTmp = given;
    setenv("TMPDIR", m_logs.c_str(), 1);
    m_dir.makeFolder("out");
    // Each input in a folder of its own: a .m2p file stands for the recording its folder holds.
    m_dir.makeFolder("rec");
    m_sample = m_dir.file("rec/rec.m2p");
    makeSample(m_sample, 2);
}

void EncodingFixture::TearDown() {
    if (m_givenTmp)
        setenv("TMPDIR", m_givenTmp->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

CapturedRun EncodingFixture::encode(const std::string& input, const std::string& options,
                                    const std::string& outputPath) const {
    std::vector<std::string> arguments{CSCRIPT_PATH, kScript,
                                       "-input",     input,
                                       "-output",    outputPath.empty() ? output() : outputPath,
                                       "-a_setting", "64_44_2"};
    // Options are split at white space with no quoting, so a value containing a space cannot be
    // passed here. The two paths are added whole and may contain spaces.
    for (const std::string& word : words(options)) arguments.push_back(word);
    return runCapturing(arguments);
}

std::string EncodingFixture::joinedSample() const {
    m_dir.makeFolder("joined");
    const std::string joined = m_dir.file("joined/joined.m2p");
    std::ifstream part(m_sample, std::ios::binary);
    std::ostringstream bytes;
    bytes << part.rdbuf();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(joined, std::ios::binary) << bytes.str() << bytes.str();
    return joined;
}

bool EncodingFixture::logsRemoved() const {
    return std::filesystem::is_empty(m_logs);
}

void EncodingFixture::expectProgressAndNoLogs(const CapturedRun& run, bool twoPass,
                                              const std::string& options) const {
    EXPECT_THAT(run.output, ::testing::HasSubstr("0%\n")) << options;
    EXPECT_THAT(run.output, ::testing::HasSubstr("100%\ndone\n")) << options;
    // Compared with twoPass in both directions: a one-pass run that prints 50% fails just as a
    // two-pass run without it does.
    EXPECT_EQ(run.output.find("50%\n") != std::string::npos, twoPass) << run.output;
    EXPECT_TRUE(logsRemoved()) << options;
}

}  // namespace tolvane::cscript::test
