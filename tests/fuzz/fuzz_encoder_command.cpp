// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Paths, name and option text from any bytes: the argument vector keeps every path and name as
// one argument, and splits the options at blanks only, losing nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "operations/encoder_command.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    const auto parts = fuzz::pieces(fuzz::asText(data, size), 4);
    const EncoderJob job{parts[0], parts[1], parts[2], parts[3]};
    const std::vector<std::string> argv = encoderArguments(job);
    constexpr std::size_t kFixed = 8;
    fuzz::require(argv.size() >= kFixed, "the fixed arguments are all there");
    fuzz::require(argv[3] == job.dataFilePath, "the data file is one argument");
    fuzz::require(argv[5] == job.outputDirectory + job.exportName, "the output is one argument");
    std::string options;
    for (std::size_t i = kFixed; i < argv.size(); ++i) {
        fuzz::require(!argv[i].empty() && argv[i].find(' ') == std::string::npos,
                      "an option argument is one blank-free word");
        options += argv[i];
    }
    fuzz::require(options == withoutBlanks(job.options), "the options lose nothing but blanks");
    fuzz::require(encoderCommandLine(job).ends_with(job.options), "the line ends with the options");
    return 0;
}
