// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace tolvane {

namespace {

constexpr UChar kReplacement = 0xFFFD;

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

// Writes U+FFFD for every byte sequence that is not CP932, whatever its length.
void substituteReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                           UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

ConverterHandle openCp932() {
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open("windows-932", &status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-932 converter");
    ucnv_setToUCallBack(converter.get(), substituteReplacement, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setFallback(converter.get(), false);
    return converter;
}

// Opening a converter for each index file field would cost more than the conversion itself.
UConverter* cp932() {
    thread_local ConverterHandle converter = openCp932();
    ucnv_reset(converter.get());
    return converter.get();
}

std::u16string toUtf16(std::string_view utf8, UErrorCode& status) {
    std::u16string units(utf8.size(), u'\0');
    int32_t length = 0;
    u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return units;
}

char* putUtf8(char* out, char16_t unit) {
    if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
        *out++ = static_cast<char>(0xC0 | (unit >> 6));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (unit >> 12));
        *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
    return out;
}

// What the converter makes of each byte and byte pair that stands for one character, asked once
// each, so that a list of many files need not go through the converter's machinery for each
// field. A pair is asked when it is first met: asking all of them would cost a few milliseconds
// at every start, more than a listing of a thousand files spends on its texts. Whatever the
// table does not hold still goes through the converter.
class Cp932Table {
public:
    Cp932Table() : m_pairs(256 * 256) {
        const ConverterHandle converter = openCp932();
        for (unsigned first = 0; first < 256; ++first) {
            const std::array<char, 1> single = {static_cast<char>(first)};
            m_singles[first] = characterOf(converter.get(), single);
        }
        for (std::atomic<char16_t>& pair : m_pairs) pair.store(kUnasked, std::memory_order_relaxed);
    }

    // Writes the UTF-8 form of bytes (at most three bytes for each) and returns its end, or
    // nullptr at a sequence the table does not hold.
    char* decode(std::string_view bytes, char* out) const {
        for (std::size_t at = 0; at < bytes.size();) {
            const auto first = static_cast<unsigned char>(bytes[at]);
            char16_t unit = m_singles[first];
            std::size_t length = 1;
            if (unit == kNone && at + 1 < bytes.size()) {
                unit = pair(first, static_cast<unsigned char>(bytes[at + 1]));
                length = 2;
            }
            if (unit == kNone) return nullptr;
            out = putUtf8(out, unit);
            at += length;
        }
        return out;
    }

private:
    static constexpr char16_t kNone = 0xFFFF;     // a noncharacter, which CP932 never yields
    static constexpr char16_t kUnasked = 0xFFFE;  // another one

    // Only for a first byte that is no character of its own. Threads that meet a pair at once
    // each ask the converter and store the same answer.
    char16_t pair(unsigned first, unsigned second) const {
        std::atomic<char16_t>& known = m_pairs[first * 256 + second];
        char16_t unit = known.load(std::memory_order_relaxed);
        if (unit == kUnasked) {
            const std::array<char, 2> bytes = {static_cast<char>(first), static_cast<char>(second)};
            unit = characterOf(cp932(), bytes);
            known.store(unit, std::memory_order_relaxed);
        }
        return unit;
    }

    // The one character the converter makes of bytes, or kNone for anything else.
    static char16_t characterOf(UConverter* converter, std::span<const char> bytes) {
        ucnv_reset(converter);
        std::array<UChar, 4> units{};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                          static_cast<int32_t>(bytes.size()), &status);
        if (U_FAILURE(status) || length != 1 || units[0] == kReplacement || units[0] == kUnasked ||
            U16_IS_SURROGATE(units[0])) {
            return kNone;
        }
        return units[0];
    }

    std::array<char16_t, 256> m_singles{};
    mutable std::vector<std::atomic<char16_t>> m_pairs;
};

std::string decodeWithConverter(std::string_view bytes) {
    // A CP932 byte never becomes more than one UTF-16 unit, but a replaced sequence can.
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(cp932(), units.data(), static_cast<int32_t>(units.size()),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    status = U_ZERO_ERROR;
    // Every UTF-16 unit becomes at most three UTF-8 bytes.
    std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
    int32_t written = 0;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &written, units.data(),
                       length, kReplacement, nullptr, &status);
    utf8.resize(U_SUCCESS(status) ? static_cast<std::size_t>(written) : 0);
    return utf8;
}

}  // namespace

std::string decodeCp932(std::string_view bytes) {
    static const Cp932Table table;
    // Index file fields decode on the stack, so that the result is allocated only at its size.
    std::array<char, 4096> stack;
    std::string heap;
    char* out = stack.data();
    if (bytes.size() * 3 > stack.size()) {
        heap.resize(bytes.size() * 3);
        out = heap.data();
    }
    const char* end = table.decode(bytes, out);
    if (end == nullptr) return decodeWithConverter(bytes);
    return std::string(out, static_cast<std::size_t>(end - out));
}

std::optional<std::string> encodeCp932(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string units = toUtf16(utf8, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Each UTF-16 unit becomes at most two CP932 bytes.
    std::string bytes(units.size() * 2 + 1, '\0');
    const int32_t length =
        ucnv_fromUChars(cp932(), bytes.data(), static_cast<int32_t>(bytes.size()), units.data(),
                        static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    // The converter drops unmappable default-ignorable characters (U+FEFF, U+200B) without an
    // error; a settings value must come back as it was written.
    if (decodeCp932(bytes) != utf8) return std::nullopt;
    return bytes;
}

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char byte) { return !isUtf8Continuation(byte); }));
}

std::size_t frontWithinBytes(std::string_view utf8, std::size_t bytes) {
    if (utf8.size() <= bytes) return utf8.size();
    std::size_t cut = bytes;
    while (cut > 0 && isUtf8Continuation(utf8[cut])) --cut;
    return cut;
}

std::string firstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (!isUtf8Continuation(utf8[at]) && characters++ == n) {
            return std::string(utf8.substr(0, at));
        }
    }
    return std::string(utf8);
}

namespace {

bool isValidUtf8(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        if (character < 0) return false;
    }
    return true;
}

bool isCp932LeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

}  // namespace

std::string firstNameCharacters(std::string_view name, std::size_t n) {
    if (isValidUtf8(name)) return firstCharacters(name, n);
    std::size_t at = 0;
    for (std::size_t count = 0; count < n && at < name.size(); ++count) {
        at += isCp932LeadByte(name[at]) && at + 1 < name.size() ? 2 : 1;
    }
    return std::string(name.substr(0, at));
}

}  // namespace tolvane
