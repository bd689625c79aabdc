// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/index_writer/index_file_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// Encodes index records into blocks of fixed size and decodes them again, to show what survives
// the trip. Both tests go through roundTrip, which also checks the size of the block.
std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

IndexRecord roundTrip(const IndexRecord& record) {
    const std::string block = encodeIndexRecord(record);
    EXPECT_EQ(block.size(), IndexRecord::kBlockSize);
    return decodeIndexRecord(std::as_bytes(std::span(block.data(), block.size())));
}

TEST(IndexFileWriterTest, TextsWithoutCp932FormOrTooLongForTheirField) {
    IndexRecord record;
    record.StationName = "a" + repeated("あ", 130);  // 261 bytes: the last character goes
    // At two bytes a character, 3,072 bytes hold 1,536 of them, so the 1,537th is dropped and
    // decoding must stop at the field's end without a terminator.
    record.ProgrammeTitle = repeated("あ", 1537);    // fills all 3,072 bytes, no zero byte
    // The emoji has no CP932 form and comes back as a single question mark.
    record.UserName = "x😀y";
    const IndexRecord back = roundTrip(record);
    EXPECT_EQ(back.StationName, "a" + repeated("あ", 129));
    EXPECT_EQ(back.ProgrammeTitle, repeated("あ", 1536));
    EXPECT_EQ(back.UserName, "x?y");
}

TEST(IndexFileWriterTest, NumbersRoundTrip) {
    IndexRecord record;
    record.ChannelNumber = 65535;
    record.StartDayOfWeek = 7;
    record.SizeBytes = -1048577;
    // The second byte of ソ in CP932 is 0x5C, the code of a backslash, so the pair must be kept
    // together.
    record.ProgrammeTitle = "ソ\\~";
    EXPECT_EQ(roundTrip(record), record);
}

}  // namespace
}  // namespace tolvane
