// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any bytes as ffmpeg's -progress output, over one to three passes (a 0x01 byte starts the next
// pass) and cut into pieces anywhere: the console shows whole percentages on lines of their own,
// rising and never above 100, and the same whatever the cuts.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tools/cscript/progress_meter.h"

namespace {

using tolvane::cscript::ProgressMeter;
namespace fuzz = tolvane::fuzz;

struct Run {
    double durationSeconds = 0;
    int passCount = 1;
    std::vector<std::size_t> cuts;  // piece lengths, used in turn
    std::string_view output;
};

// The first byte gives the pass count, the next two the duration in tenths of a second, the
// next four the lengths of the pieces the output is cut into.
Run readRun(std::string_view input) {
    Run run;
    const auto byte = [&](std::size_t at) {
        return at < input.size() ? static_cast<unsigned char>(input[at]) : 0u;
    };
    run.passCount = static_cast<int>(byte(0) % 3) + 1;
    run.durationSeconds = static_cast<double>(byte(1) * 256 + byte(2)) / 10;
    for (std::size_t at = 3; at < 7; ++at) run.cuts.push_back(byte(at) % 64 + 1);
    run.output = input.substr(std::min<std::size_t>(input.size(), 7));
    return run;
}

// The console text of the run, each pass's output fed in pieces of the given lengths (whole
// when there are none).
std::string console(const Run& run, bool cut) {
    std::ostringstream shown;
    ProgressMeter meter(shown, run.durationSeconds, run.passCount);
    std::string_view rest = run.output;
    std::size_t cutIndex = 0;
    for (int pass = 0; pass < run.passCount; ++pass) {
        meter.startPass(pass);
        const std::size_t end = pass + 1 < run.passCount ? rest.find('\x01') : rest.npos;
        std::string_view passOutput = rest.substr(0, end);
        rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
        while (!passOutput.empty()) {
            const std::size_t length =
                cut ? run.cuts[cutIndex++ % run.cuts.size()] : passOutput.size();
            meter.feed(passOutput.substr(0, length));
            passOutput.remove_prefix(std::min(length, passOutput.size()));
        }
    }
    return shown.str();
}

void checkLines(const std::string& shown) {
    std::istringstream lines(shown);
    int last = -1;
    for (std::string line; std::getline(lines, line);) {
        fuzz::require(line.size() >= 2 && line.back() == '%', "a line is a percentage");
        int percent = -1;
        const char* end = line.data() + line.size() - 1;
        const auto [stop, error] = std::from_chars(line.data(), end, percent);
        fuzz::require(error == std::errc() && stop == end, "the percentage is a whole number");
        fuzz::require(percent > last && percent <= 100, "percentages rise to 100 at most");
        last = percent;
    }
    fuzz::require(shown.empty() || shown.back() == '\n', "the last line is ended");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Run run = readRun(fuzz::asText(data, size));
    const std::string whole = console(run, false);
    checkLines(whole);
    fuzz::require(console(run, true) == whole, "cutting the output changes nothing shown");
    return 0;
}
