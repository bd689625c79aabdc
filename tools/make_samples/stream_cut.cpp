// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/stream_cut.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane {

namespace {

// Splits the bytes of a recording into a given number of consecutive pieces. For a program stream,
// packStarts() steps from header to header by their lengths and collects the places where a cut is
// allowed; for other bytes, cutEvenly() supplies evenly spaced places. cutAt() then chooses among
// these offsets in rising order. Bytes that don't parse as a program stream end in an exception.
constexpr unsigned char kPackHeader = 0xBA;
constexpr unsigned char kProgramEnd = 0xB9;
constexpr unsigned char kFirstStreamId = 0xBB;  // system header and every PES stream id

// The cast keeps bytes from 0x80 up positive where char is signed, which the masks, shifts and
// comparisons below rely on.
unsigned byteAt(std::string_view bytes, std::size_t offset) {
    if (offset >= bytes.size()) throw std::runtime_error("program stream ends inside a header");
    return static_cast<unsigned char>(bytes[offset]);
}

// False when fewer than four bytes are left, so after a true result the code byte at offset + 3
// can be read.
bool startCodeAt(std::string_view bytes, std::size_t offset) {
    return offset + 4 <= bytes.size() && bytes[offset] == '\0' && bytes[offset + 1] == '\0' &&
           bytes[offset + 2] == '\x01';
}

// Length of the pack header at offset: MPEG-2 packs carry stuffing, MPEG-1 packs are 12 bytes.
std::size_t packHeaderLength(std::string_view bytes, std::size_t offset) {
    // The top two bits after the start code are 01 in an MPEG-2 pack header.
    const bool mpeg2 = (byteAt(bytes, offset + 4) & 0xC0) == 0x40;
    // The low three bits of byte 13 count the stuffing bytes: 0xF8 gives 14 + 0 and 0xFB gives 14
    // + 3 = 17.
    return mpeg2 ? 14 + (byteAt(bytes, offset + 13) & 0x07) : 12;
}

std::size_t packetLength(std::string_view bytes, std::size_t offset) {
    // The big-endian length counts only what follows it, so 6 adds the start code and the field
    // itself: 07 EC means 2,028 + 6 = 2,034 bytes.
    return 6 + (byteAt(bytes, offset + 4) << 8 | byteAt(bytes, offset + 5));
}

// Cuts at offsets[0] == 0 and pieces - 1 further offsets, each the first at or after its even
// share that leaves every piece at least one place to start.
std::vector<std::string> cutAt(std::string_view bytes, const std::vector<std::size_t>& offsets,
                               std::size_t pieces) {
    // Also keeps the clamp below valid, whose lower bound must not exceed its upper one.
    if (pieces == 0 || offsets.size() < pieces)
        throw std::runtime_error("too few places to cut " + std::to_string(pieces) + " pieces");
    std::vector<std::string> result;
    std::size_t used = 0;
    for (std::size_t piece = 1; piece < pieces; ++piece) {
        const std::size_t target = bytes.size() / pieces * piece;
        const auto found = static_cast<std::size_t>(
            std::lower_bound(offsets.begin(), offsets.end(), target) - offsets.begin());
        // With offsets 0, 10, 20, 90 in 100 bytes and 3 pieces, the first target 33 finds index 3,
        // but one place must stay for the last piece, so index 2 is taken. Target 66 then gets
        // index 3, and the pieces hold 20, 70 and 10 bytes.
        const std::size_t next = std::clamp(found, used + 1, offsets.size() - (pieces - piece));
        result.emplace_back(bytes.substr(offsets[used], offsets[next] - offsets[used]));
        used = next;
    }
    // The last piece takes the rest, including what the division of the targets dropped.
    result.emplace_back(bytes.substr(offsets[used]));
    return result;
}

}  // namespace

std::vector<std::size_t> packStarts(std::string_view stream) {
    std::vector<std::size_t> starts;
    std::size_t offset = 0;
    while (offset < stream.size()) {
        // Every step has to land on a start code, so a wrong length shows up at the next turn or
        // after the loop.
        if (!startCodeAt(stream, offset))
            throw std::runtime_error("no start code at byte " + std::to_string(offset));
        const unsigned code = byteAt(stream, offset + 3);
        if (code == kPackHeader) {
            starts.push_back(offset);
            offset += packHeaderLength(stream, offset);
        } else if (code == kProgramEnd) {
            // An end code has no length field, and the walk goes on behind it.
            offset += 4;
        } else if (code >= kFirstStreamId) {
            offset += packetLength(stream, offset);
        } else {
            throw std::runtime_error("not a program stream start code at byte " +
                                     std::to_string(offset));
        }
    }
    // The length of the last packet can carry offset past the end, which stops the loop without an
    // error.
    if (offset > stream.size()) throw std::runtime_error("program stream ends inside a packet");
    // cutAt() starts its first piece at offsets[0], so bytes before a later first pack would be
    // lost. An empty stream is refused here as well.
    if (starts.empty() || starts.front() != 0)
        throw std::runtime_error("program stream does not start with a pack");
    return starts;
}

std::vector<std::string> cutAtPacks(std::string_view stream, std::size_t pieces) {
    return cutAt(stream, packStarts(stream), pieces);
}

std::vector<std::string> cutEvenly(std::string_view bytes, std::size_t pieces) {
    if (bytes.size() < pieces) throw std::runtime_error("too few bytes to cut");
    std::vector<std::size_t> offsets;
    for (std::size_t piece = 0; piece < pieces; ++piece)
        offsets.push_back(bytes.size() / pieces * piece);
    // These offsets equal the targets cutAt() computes, so each is hit exactly: 10 bytes in 3
    // pieces give 3, 3 and 4. Zero pieces are refused there.
    return cutAt(bytes, offsets, pieces);
}

}  // namespace tolvane
