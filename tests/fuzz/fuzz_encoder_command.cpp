// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Paths, name and option text from any bytes: the argument vector keeps every path and name as
// one argument and takes the rest from the option text as the shell-like splitter reads it;
// words the splitter gives, quoted again, split back into the same words, and a text without
// quotes or backslashes is split at blanks only, losing nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "operations/encoder_command.h"
#include "operations/option_words.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return kBlanks.find(c) != std::string_view::npos; });
    return text;
}

std::string quoted(const std::string& word) {
    std::string result = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + "\"";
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
    const std::vector<std::string> words(argv.begin() + kFixed, argv.end());
    fuzz::require(words == splitOptionWords(job.options), "the options are the splitter's words");

    std::string requoted;
    for (const std::string& word : words) requoted += " " + quoted(word);
    fuzz::require(splitOptionWords(requoted) == words, "quoted words split back the same");

    if (job.options.find_first_of("\"\\") == std::string::npos) {
        std::string joined;
        for (const std::string& word : words) {
            fuzz::require(!word.empty() && word.find_first_of(kBlanks) == std::string::npos,
                          "a plain option word is one blank-free word");
            joined += word;
        }
        fuzz::require(joined == withoutBlanks(job.options), "plain options lose only blanks");
    }
    fuzz::require(encoderCommandLine(job).ends_with(job.options), "the line ends with the options");
    return 0;
}
