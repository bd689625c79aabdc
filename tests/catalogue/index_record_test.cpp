// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/index_record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/errors.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/index_writer/index_file_writer.h"

namespace tolvane {
namespace {

namespace at = index_layout;

// Checks how an index block of fixed size becomes a record, first on blocks held in memory and
// then through real files. The memory tests overlay bytes on a zeroed or filled block at the
// offsets of the layout and decode it, so a field read from the wrong place shows up as a wrong
// value. Numbers are little-endian, and texts are CP932 that ends at a zero byte or at the end of
// the field. In both halves, input that stops early reads as if zeros followed.
IndexRecord decode(const std::string& bytes) {
    return decodeIndexRecord(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

void put(std::string& block, std::size_t offset, const std::string& bytes) {
    // Overwrites in place, so the block keeps its size as long as the bytes end inside it. Bytes
    // running past the end would make it longer.
    block.replace(offset, bytes.size(), bytes);
}

TEST(IndexRecordTest, DecodesEveryFieldAtItsOffset) {
    std::string block(IndexRecord::kBlockSize, '\0');
    // The length is given because the bytes contain zeros, at which a plain literal would end. The
    // low byte comes first: 0x0C, 0x00 is 12.
    put(block, at::ChannelNumber, std::string("\x0c\x00", 2));
    put(block, at::InputKind, std::string("\x01\x00", 2));
    put(block, at::StationName, "\x82\xa0");  // あ
    put(block, at::ProgrammeTitle, "a\\b~");
    put(block, at::StartYear, std::string("\xd5\x07", 2));  // 2005
    put(block, at::StartMonth, std::string("\x03\x00", 2));
    put(block, at::StartDayOfWeek, std::string("\x01\x00", 2));
    put(block, at::StartDay, std::string("\x07\x00", 2));
    put(block, at::StartHour, std::string("\x15\x00", 2));
    put(block, at::StartMinute, std::string("\x05\x00", 2));
    // 0x0E8D is 14 * 256 + 141.
    put(block, at::DurationSeconds, std::string("\x8d\x0e", 2));                    // 3725
    put(block, at::SizeBytes, std::string("\x00\x00\x10\x00\x00\x00\x00\x00", 8));  // 1 MiB
    // A decoder that went byte by byte would take the second byte for a backslash.
    put(block, at::UserName, "\x83\x5c");  // ソ, trail byte 0x5C

    const IndexRecord record = decode(block);
    EXPECT_EQ(record.ChannelNumber, 12);
    EXPECT_EQ(record.InputKind, 1);
    EXPECT_EQ(record.StationName, "あ");
    EXPECT_EQ(record.ProgrammeTitle, "a\\b~");
    EXPECT_EQ(record.StartYear, 2005);
    EXPECT_EQ(record.StartMonth, 3);
    EXPECT_EQ(record.StartDayOfWeek, 1);
    EXPECT_EQ(record.StartDay, 7);
    EXPECT_EQ(record.StartHour, 21);
    EXPECT_EQ(record.StartMinute, 5);
    EXPECT_EQ(record.DurationSeconds, 3725);
    EXPECT_EQ(record.SizeBytes, 1048576);
    EXPECT_EQ(record.UserName, "ソ");
}

TEST(IndexRecordTest, TextFieldsWithoutZeroByteGiveTheirFullSize) {
    std::string block(IndexRecord::kBlockSize, '\0');
    put(block, at::StationName, std::string(at::StationNameSize, 'S'));
    put(block, at::ProgrammeTitle, std::string(at::ProgrammeTitleSize, 'T'));
    put(block, at::UserName, std::string(at::UserNameSize, 'U'));  // up to the block's last byte
    const IndexRecord record = decode(block);
    // The sizes are spelled out here instead of taken from the layout constants, so a changed
    // constant fails the test.
    EXPECT_EQ(record.StationName, std::string(260, 'S'));
    EXPECT_EQ(record.ProgrammeTitle, std::string(3072, 'T'));
    EXPECT_EQ(record.UserName, std::string(760, 'U'));
}

TEST(IndexRecordTest, ZeroBlockGivesEmptyTextsAndZeros) {
    EXPECT_EQ(decode(std::string(IndexRecord::kBlockSize, '\0')), IndexRecord{});
}

TEST(IndexRecordTest, NumbersAreUnsignedExceptSize) {
    // With all bits set, a 16-bit field gives 65535 if it is unsigned, and the 64-bit size gives
    // -1 because it is signed.
    const IndexRecord record = decode(std::string(IndexRecord::kBlockSize, '\xff'));
    for (std::uint16_t value : {record.ChannelNumber, record.InputKind, record.StartYear,
                                record.StartMonth, record.StartDayOfWeek, record.StartDay,
                                record.StartHour, record.StartMinute, record.DurationSeconds}) {
        EXPECT_EQ(value, 65535);
    }
    EXPECT_EQ(record.SizeBytes, -1);

    std::string block(IndexRecord::kBlockSize, '\0');
    // The last byte is the highest, so 0x80 there sets the sign bit alone, which is the smallest
    // 64-bit value.
    put(block, at::SizeBytes, std::string("\x00\x00\x00\x00\x00\x00\x00\x80", 8));
    EXPECT_EQ(decode(block).SizeBytes, std::numeric_limits<std::int64_t>::min());
}

TEST(IndexRecordTest, InvalidCp932BecomesReplacementCharacter) {
    std::string block(IndexRecord::kBlockSize, '\0');
    put(block, at::ProgrammeTitle, "A\x82");  // a lead byte cut off by the field's end
    // The lone lead byte becomes U+FFFD, three bytes in UTF-8, and the "A" before it survives.
    EXPECT_EQ(decode(block).ProgrammeTitle, "A\xEF\xBF\xBD");
}

TEST(IndexRecordTest, ShortBlockReadsAsZeroFilled) {
    const IndexRecord full = test::IndexFileBuilder().title("abcdef").record();
    const std::string block = encodeIndexRecord(full);

    // Ten bytes reach just to the end of ChannelNumber, which lies at offset 8, so that field is
    // whole and everything after it is zero.
    EXPECT_EQ(decode(block.substr(0, 10)).ChannelNumber, full.ChannelNumber);
    EXPECT_EQ(decode(block.substr(0, 10)).StationName, "");

    // Cut inside the title: the title keeps what is there, later fields are zero.
    const IndexRecord cut = decode(block.substr(0, at::ProgrammeTitle + 3));
    EXPECT_EQ(cut.StationName, full.StationName);
    EXPECT_EQ(cut.ProgrammeTitle, "abc");
    EXPECT_EQ(cut.StartYear, 0);
    EXPECT_EQ(cut.UserName, "");
}

TEST(ReadIndexRecordTest, ReadsWhatTheWriterWrote) {
    test::TempDir dir;
    // The title mixes Japanese with a tilde and a backslash, and the size is negative, so the
    // round trip covers text conversion and the sign.
    IndexRecord record = test::IndexFileBuilder().title("タイトル ~\\").size(-5).record();
    const std::string path = dir.file("a.svi");
    writeIndexFile(path, record);
    EXPECT_EQ(ReadIndexRecord(PosixFileSystem(), path), record);
}

TEST(ReadIndexRecordTest, ReadsOnlyTheFirstBlockThroughShortReads) {
    test::TempDir dir;
    const IndexRecord record = test::IndexFileBuilder().record();
    const std::string path =
        dir.write("long.svi", encodeIndexRecord(record) + std::string(5000, '\x41'));
    test::FaultyFileSystem files;
    // The three text fields alone take 4092 bytes, so pieces of 1000 force at least five reads,
    // and a reader that stopped after the first would lose most of the record.
    files.readInPiecesOf(1000);
    EXPECT_EQ(ReadIndexRecord(files, path), record);
    EXPECT_EQ(files.opens(), 1);
    // Not one of the 5000 extra bytes may be read.
    EXPECT_EQ(files.bytesRead(), IndexRecord::kBlockSize);
}

TEST(ReadIndexRecordTest, ShortAndEmptyFilesAreNoError) {
    test::TempDir dir;
    const PosixFileSystem files;
    EXPECT_EQ(ReadIndexRecord(files, dir.write("empty.svi", "")), IndexRecord{});
    EXPECT_EQ(
        ReadIndexRecord(files, dir.write("ten.svi", std::string("\0\0\0\0\0\0\0\0\x07\0", 10)))
            .ChannelNumber,
        7);
}

TEST(ReadIndexRecordTest, MissingFileOrFolderThrowsIoErrorNamingThePath) {
    test::TempDir dir;
    // A folder with an index file's name: POSIX lets a folder be opened for reading and fails only
    // at the read, so this reaches a different failure than the missing file.
    const std::string folder = dir.makeFolder("x.svi");
    for (const std::string& path : {dir.file("missing.svi"), folder}) {
        try {
            (void)ReadIndexRecord(PosixFileSystem(), path);
            // Records the failure without leaving the loop, so the second path is still tried.
            ADD_FAILURE() << "no error for " << path;
        } catch (const IoError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tolvane
