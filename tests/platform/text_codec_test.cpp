// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/text_codec.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {
namespace {

TEST(TextCodec, RoundTripsCp932) {
    struct Case {
        const char* utf8;
        const char* cp932;
    };
    const Case cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {"C:\\rec~1", "C:\\rec~1"},
        {"日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
        {"ソ", "\x83\x5C"},  // its second byte is the backslash's
        {"ﾃﾚﾋﾞ", "\xC3\xDA\xCB\xDE"},
        {"①", "\x87\x40"},
        {"\x1C\x7F\x1A", "\x1A\x1C\x7F"},  // the converter exchanges these control codes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeCp932(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(encodeCp932(c.utf8), std::optional<std::string>(c.cp932)) << c.utf8;
    }
}

// The converter itself, with U+FFFD for each sequence it cannot map.
std::string referenceDecode(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-932", &status);
    ucnv_setFallback(converter, false);
    ucnv_setToUCallBack(
        converter,
        [](const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
           UConverterCallbackReason reason, UErrorCode* error) {
            if (reason > UCNV_IRREGULAR) return;
            *error = U_ZERO_ERROR;
            const UChar replacement = 0xFFFD;
            ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
        },
        nullptr, nullptr, nullptr, &status);
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    const int32_t length =
        ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
    int32_t written = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &written, units.data(), length,
                &status);
    utf8.resize(static_cast<std::size_t>(written));
    return utf8;
}

// Every byte and byte pair, alone and before a cut-off lead byte, decodes as the converter does.
TEST(TextCodec, DecodesEveryShortSequenceAsTheConverter) {
    std::vector<std::string> inputs;
    for (int first = 0; first < 256; ++first) {
        inputs.emplace_back(1, static_cast<char>(first));
        for (int second = 0; second < 256; ++second) {
            const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
            inputs.push_back(pair);
            inputs.push_back(pair + "\x81");
        }
    }
    int mismatches = 0;
    for (const std::string& bytes : inputs) {
        if (decodeCp932(bytes) != referenceDecode(bytes) && ++mismatches <= 5) {
            ADD_FAILURE() << "bytes " << testing::PrintToString(bytes);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TextCodec, InvalidBytesDecodeToReplacement) {
    EXPECT_EQ(decodeCp932("a\x81"), "a\uFFFD");
    EXPECT_EQ(decodeCp932("\xFF"
                          "b"),
              "\uFFFD"
              "b");
    // A lead byte followed by an ASCII letter spoils only itself.
    const std::string decoded = decodeCp932(
        "\x81\x0A"
        "x");
    EXPECT_EQ(decoded.substr(0, 3), "\uFFFD");
    EXPECT_TRUE(decoded.ends_with("\nx")) << decoded;
}

TEST(TextCodec, EncodingRefusesWhatCp932CannotHold) {
    const char* const refused[] = {"é", "caf\xC3\xA9", "😀", "\xE2\x82", "¥", "\uFEFF", "a\u200Bb"};
    for (const char* text : refused) EXPECT_EQ(encodeCp932(text), std::nullopt) << text;
}

TEST(TextCodec, FirstCharactersCountsCodePoints) {
    struct Case {
        const char* text;
        std::size_t n;
        const char* first;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"日本語のテキスト", 3, "日本語"},
        {"a日b", 2, "a日"},   {"short", 15, "short"},
        {"", 5, ""},          {"日本", 0, ""},
        {"😀x", 1, "😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstCharacters(c.text, c.n), c.first) << c.text;
}

// A cut inside a character moves back to its first byte, so the front stays valid UTF-8.
TEST(TextCodec, FrontWithinBytesNeverSplitsACharacter) {
    struct Case {
        const char* text;
        std::size_t bytes;
        std::size_t front;
    };
    const Case cases[] = {
        {"abc", 5, 3},  {"abc", 2, 2}, {"a日b", 1, 1}, {"a日b", 2, 1}, {"a日b", 3, 1},
        {"a日b", 4, 4}, {"日", 0, 0},  {"😀x", 3, 0},   {"😀x", 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontWithinBytes(c.text, c.bytes), c.front) << c.text << " " << c.bytes;
    }
}

TEST(TextCodec, CharacterCountCountsCodePoints) {
    EXPECT_EQ(characterCount(""), 0U);
    EXPECT_EQ(characterCount("123 MB"), 6U);
    EXPECT_EQ(characterCount("a日😀"), 3U);
}

// A name copied from a Windows disk keeps its CP932 bytes; cutting it by UTF-8 rules would split
// a double-byte character, and its folder would never be found.
TEST(TextCodec, FirstNameCharactersCountsInTheNameOwnEncoding) {
    struct Case {
        std::string name;
        std::size_t n;
        std::string first;
    };
    // "録画" in CP932, then ASCII; 0x5C as a second byte stays inside its character ("ソ").
    const std::string cp932 =
        "\x98\x5E\x89\xE6"
        "ab";
    const Case cases[] = {
        {"日本語のテキスト", 3, "日本語"},
        {"ABCDEFGHIJKLMNOPQ.svi", 15, "ABCDEFGHIJKLMNO"},
        {cp932, 1, "\x98\x5E"},
        {cp932, 3,
         "\x98\x5E\x89\xE6"
         "a"},
        {cp932, 15, cp932},
        {"\x83\x5C\x83\x5C.svi", 2, "\x83\x5C\x83\x5C"},
        {"x\x83", 2, "x\x83"},    // a lead byte at the end is one character
        {"\xB1\xB2", 1, "\xB1"},  // half-width katakana take one byte
    };
    for (const Case& c : cases) EXPECT_EQ(firstNameCharacters(c.name, c.n), c.first) << c.n;
}

}  // namespace
}  // namespace tolvane
