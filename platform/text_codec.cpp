#include "platform/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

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

// Fields are often plain ASCII, which the converter keeps as it is, except for three control
// codes that ICU's table exchanges.
bool keptAsItIs(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x7F && byte != 0x1A && byte != 0x1C;
}

}  // namespace

std::string decodeCp932(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), keptAsItIs)) return std::string(bytes);
    // A CP932 byte never becomes more than one UTF-16 unit, but a replaced sequence can. The
    // buffers stay with the thread, so a list of many files does not allocate them again.
    thread_local std::u16string units;
    thread_local std::string utf8;
    units.resize(std::max(units.size(), bytes.size() * 2 + 1));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(cp932(), units.data(), static_cast<int32_t>(units.size()),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    status = U_ZERO_ERROR;
    // Every UTF-16 unit becomes at most three UTF-8 bytes.
    utf8.resize(std::max(utf8.size(), static_cast<std::size_t>(length) * 3));
    int32_t written = 0;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &written, units.data(),
                       length, kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return {};
    return std::string(utf8.data(), static_cast<std::size_t>(written));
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
    return bytes;
}

std::string firstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const bool continuation = (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
        if (!continuation && characters++ == n) return std::string(utf8.substr(0, at));
    }
    return std::string(utf8);
}

}  // namespace tolvane
