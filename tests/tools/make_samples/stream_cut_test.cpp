// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/stream_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Builds small MPEG program streams by hand and checks where packStarts finds packs and how
// cutAtPacks and cutEvenly divide bytes. The helpers make pack headers and packets that tests join
// into streams, so the expected offsets follow from the sizes of the parts. packStarts must step
// from header to header by the lengths given there, since payloads may contain the same start
// codes. Cut pieces must join back into the input.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// An MPEG-2 pack header has 14 bytes, and the low three bits of the last one count the stuffing
// bytes after it. So stuffing must be 0 to 7: with 3 the last byte is 0xFB and three 0xFF follow.
std::string mpeg2Pack(int stuffing) {
    std::string pack = bytes({0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0, 0, 3, 0xF8 | stuffing});
    return pack + std::string(static_cast<std::size_t>(stuffing), '\xFF');
}

// An MPEG-1 pack header has 12 bytes and no stuffing; the high bits of its fifth byte, 0x21 here
// and 0x44 in MPEG-2, tell the two apart.
std::string mpeg1Pack() {
    return bytes({0, 0, 1, 0xBA, 0x21, 0, 1, 0, 1, 0x80, 0, 1});
}

// The length field is two bytes, high byte first, and counts the payload alone: 300 becomes 0x01
// 0x2C. Payloads must stay below 65,536 bytes.
std::string packet(int streamId, const std::string& payload) {
    const auto size = static_cast<int>(payload.size());
    return bytes({0, 0, 1, streamId, size >> 8, size & 0xFF}) + payload;
}

// A payload holding a pack start code, which a plain byte search would take for a pack.
const std::string kLookalike = bytes({0, 0, 1, 0xBA, 0x44, 0x00, 0x00, 0x01, 0xBA});

TEST(PackStarts, WalksPacksPacketsAndStuffingWithoutLookingIntoPayloads) {
    const std::string first = mpeg2Pack(0) + packet(0xBB, "sys") + packet(0xE0, kLookalike);
    const std::string second = mpeg2Pack(3) + packet(0xC0, std::string(300, 'a'));
    const std::string third = mpeg1Pack() + packet(0xBD, kLookalike);
    const std::string stream = first + second + third + bytes({0, 0, 1, 0xB9});

    EXPECT_EQ(packStarts(stream),
              (std::vector<std::size_t>{0, first.size(), first.size() + second.size()}));
}

TEST(PackStarts, RefusesWhatIsNoProgramStream) {
    const std::string pack = mpeg2Pack(0);
    // The packet cut to 5 bytes lacks half of its length field; the one cut to 8 promises six
    // bytes of payload and has two.
    const std::vector<std::string> malformed{
        "",
        "plain text, not a stream",
        packet(0xE0, "no pack first"),
        pack + "junk",
        pack + bytes({0, 0, 1, 0x00}),  // a video start code outside any packet
        pack.substr(0, 10),             // the pack header is cut short
        pack + packet(0xE0, "abc").substr(0, 5),
        pack + packet(0xE0, "abcdef").substr(0, 8),  // the packet is cut short
    };
    for (const std::string& stream : malformed)
        EXPECT_THROW((void)packStarts(stream), std::runtime_error)
            << testing::PrintToString(stream);
}

std::string join(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

TEST(CutAtPacks, CutsOnlyAtPacksAndJoinsBackWhole) {
    std::string stream;
    // Changing stuffing and payload sizes make the packs unequal, so an even cut by bytes would
    // miss their starts.
    for (int i = 0; i < 10; ++i)
        stream += mpeg2Pack(i % 8) + packet(0xE0, std::string(100 + i, 'v'));
    const std::vector<std::size_t> starts = packStarts(stream);

    for (std::size_t pieces = 1; pieces <= 10; ++pieces) {
        const auto cut = cutAtPacks(stream, pieces);
        ASSERT_EQ(cut.size(), pieces);
        EXPECT_EQ(join(cut), stream);
        // The sum of the earlier pieces is where this piece starts in the stream, and it must be
        // one of the pack starts.
        std::size_t offset = 0;
        for (const std::string& piece : cut) {
            EXPECT_FALSE(piece.empty());
            EXPECT_TRUE(std::find(starts.begin(), starts.end(), offset) != starts.end())
                << "piece at byte " << offset << " of " << pieces;
            offset += piece.size();
        }
    }
    // Ten packs cannot fill eleven pieces, and an empty piece is not allowed.
    EXPECT_THROW((void)cutAtPacks(stream, 11), std::runtime_error);
}

TEST(CutAtPacks, SharesAreAboutEqual) {
    std::string stream;
    // A pack is 14 bytes of header, 6 of packet header and 2,028 of payload, 2,048 together; three
    // pieces of 90 packs get 30 each.
    for (int i = 0; i < 90; ++i) stream += mpeg2Pack(0) + packet(0xE0, std::string(2028, 'v'));
    for (const std::string& piece : cutAtPacks(stream, 3)) EXPECT_EQ(piece.size(), 30U * 2048);
}

TEST(CutEvenly, CutsAnyBytesIntoNonEmptyPieces) {
    // The cuts fall at 7 * 1 / 3 = 2 and 7 * 2 / 3 = 4, so the last piece takes the odd byte.
    EXPECT_EQ(cutEvenly("abcdefg", 3), (std::vector<std::string>{"ab", "cd", "efg"}));
    EXPECT_EQ(cutEvenly("ab", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cutEvenly("abc", 1), (std::vector<std::string>{"abc"}));
    EXPECT_THROW((void)cutEvenly("a", 2), std::runtime_error);
    EXPECT_THROW((void)cutEvenly("abc", 0), std::runtime_error);
}

}  // namespace
}  // namespace tolvane
