#include "platform/text_codec.h"

#include <gtest/gtest.h>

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
    const char* const refused[] = {"é", "caf\xC3\xA9", "😀", "\xE2\x82", "¥"};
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

}  // namespace
}  // namespace tolvane
