// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/integer_conversion.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace tolvane {
namespace {

// Pins down which texts toInteger takes as a 32-bit number and how toText writes one. Leading
// spaces and tabs, one sign and leading zeros are accepted. Any text in the refused table must
// throw a ConversionError that holds it unchanged, instead of giving a partial number.
TEST(IntegerConversion, AcceptsBlanksSignAndDigits) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"+5", 5},
        {"-5", -5},
        {"  \t 12", 12},
        {" -0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000000001", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(toInteger(c.text), c.value) << c.text;
}

TEST(IntegerConversion, RefusesEverythingElse) {
    // Blanks are refused behind the digits though allowed before them. 2147483648 and -2147483649
    // each lie one step outside the range.
    const char* const refused[] = {
        "",
        " ",
        "+",
        "-",
        "12 ",
        "1 2",
        "0x10",
        "$10",
        "1e3",
        "1.0",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "+-1",
        "\n1",
        "１２",
    };
    for (const char* text : refused) {
        try {
            (void)toInteger(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text(), text);
        }
    }
}

TEST(IntegerConversion, TextIsPlainDecimal) {
    EXPECT_EQ(toText(0), "0");
    EXPECT_EQ(toText(1234567), "1234567");
    EXPECT_EQ(toText(-45), "-45");
    // This is 2 to the power of 33, so toText must take more than 32 bits.
    EXPECT_EQ(toText(8589934592), "8589934592");
}

}  // namespace
}  // namespace tolvane
