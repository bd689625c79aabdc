// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// tolvane-make-samples DIR [COUNT] (or --help, --version): writes COUNT sample recordings (default
// 8) into DIR.
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "tools/make_samples/ffmpeg_stream_source.h"
#include "tools/make_samples/plain_byte_source.h"
#include "tools/make_samples/sample_plan.h"
#include "tools/make_samples/sample_writer.h"
#include "tools/support/tool_command_line.h"

namespace {

// Turns the command line into a folder of sample recordings. ToolCommandLine may answer the call
// by itself; otherwise the arguments are checked, one stream source is chosen, and the plan for
// COUNT samples is written through it and reported. The exit code is 2 for wrong usage, 1 when an
// exception ends the work and 0 when all is written.
constexpr unsigned kDefaultCount = 8;
constexpr unsigned kMostSamples = 999;  // the serial in each name has three digits

// For an unsigned value from_chars takes no sign or leading space, and the test of end refuses
// trailing text, so "-1" and "8x" fail. "0" and "1000" do parse and fail on the range, after count
// has been overwritten, so count must not be used when this returns false.
bool parseCount(std::string_view text, unsigned& count) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc{} && end == text.data() + text.size() && count >= 1 &&
           count <= kMostSamples;
}

// Asked once per run, so all samples of a run come from the same kind of source.
std::unique_ptr<tolvane::StreamSource> chooseSource() {
    if (tolvane::FfmpegStreamSource::available())
        return std::make_unique<tolvane::FfmpegStreamSource>();
    return std::make_unique<tolvane::PlainByteSource>();
}

void report(const tolvane::WrittenRecording& written) {
    std::cout << written.indexPath << "  " << written.record.ProgrammeTitle << "  ("
              << written.segmentPaths.size() << " segment"
              << (written.segmentPaths.size() == 1 ? "" : "s") << ", " << written.record.SizeBytes
              << " bytes, " << written.record.DurationSeconds << " s)\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "tolvane-make-samples DIR [COUNT]   (COUNT 1 to " +
                              std::to_string(kMostSamples) + ", default " +
                              std::to_string(kDefaultCount) + ")";
    const tolvane::ToolCommandLine commandLine(argc, argv);
    if (const auto exitCode =
            commandLine.answer("tolvane-make-samples", usage, std::cout, std::cerr)) {
        return *exitCode;
    }
    const auto& arguments = commandLine.arguments();
    unsigned count = kDefaultCount;
    // The size tests come first, so arguments[1] is read only when it exists; with DIR alone,
    // count keeps its default.
    if (arguments.empty() || arguments.size() > 2 ||
        (arguments.size() == 2 && !parseCount(arguments[1], count))) {
        std::cerr << "usage: " << usage << '\n';
        return 2;
    }
    // Errors from creating the folder land here too, as filesystem_error derives from
    // std::exception.
    try {
        const std::string& dir = arguments[0];
        std::filesystem::create_directories(dir);
        const auto source = chooseSource();
        std::cout << source->description() << '\n';
        const auto written = tolvane::writeSamples(dir, tolvane::planSamples(count), *source);
        // Runs only after the last sample is written, so a run that fails midway lists no
        // recordings.
        for (const auto& recording : written) report(recording);
        std::cout << "wrote " << written.size() << " sample recordings into " << dir << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tolvane-make-samples: " << error.what() << '\n';
        return 1;
    }
}
