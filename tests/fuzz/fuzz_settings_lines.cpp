// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any bytes as the lines of a settings file and as CP932 text: decoding gives valid UTF-8 (or
// the bytes as they are behind a byte-order mark), and encoding what was decoded decodes back
// to the same lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/settings_text.h"
#include "platform/text_codec.h"
#include "tests/fuzz/fuzz_check.h"

namespace tolvane {
namespace {

std::vector<std::string> allLines(const SettingsLines& lines) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i) result.push_back(lines.at(i));
    return result;
}

void linesRoundTrip(std::string_view bytes) {
    const std::vector<std::string> first = allLines(SettingsLines(bytes));
    for (const std::string& line : first) {
        fuzz::require(line.find_first_of("\r\n") == std::string::npos, "no line holds CR or LF");
    }
    const std::vector<std::string> again = allLines(SettingsLines(encodeSettingsLines(first)));
    fuzz::require(again == first, "lines survive encoding");
}

void codecRoundTrip(std::string_view bytes) {
    const std::string text = decodeCp932(bytes);
    fuzz::require(fuzz::isValidUtf8(text), "decoded CP932 is valid UTF-8");
    const std::optional<std::string> encoded = encodeCp932(text);
    if (encoded) fuzz::require(decodeCp932(*encoded) == text, "CP932 text survives encoding");
    const std::string front = firstCharacters(text, 15);
    fuzz::require(text.starts_with(front) && fuzz::isValidUtf8(front),
                  "first characters are a whole-character prefix");
}

}  // namespace
}  // namespace tolvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = tolvane::fuzz::asText(data, size);
    tolvane::linesRoundTrip(bytes);
    tolvane::codecRoundTrip(bytes);
    return 0;
}
