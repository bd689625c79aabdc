// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/text_collator.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/shared_prefix.h"

namespace tolvane {

namespace {

constexpr UChar kReplacement = 0xFFFD;

// The locale that decides collation, as the C library would choose it.
std::string collationLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

// "ja_JP.UTF-8@x" -> "ja_JP"; C and POSIX become the root collation, since ICU's POSIX locale
// orders by code point where CompareStringA, which this stands in for, always compares
// linguistically.
std::string icuLocaleId(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return name;
}

constexpr std::size_t kStackUnits = 256;
constexpr std::size_t kStackKeyBytes = 512;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Fills units (at least utf8.size() long) and returns how many it holds; 0 for a text ICU
// cannot take.
int32_t toUtf16(std::string_view utf8, std::span<UChar> units) {
    // Paths are mostly ASCII, whose bytes are their own UTF-16 units.
    if (isAscii(utf8)) {
        std::copy(utf8.begin(), utf8.end(), units.begin());
        return static_cast<int32_t>(utf8.size());
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    return U_SUCCESS(status) ? length : 0;
}

using AsciiSet = std::bitset<128>;

std::u16string itemText(const USet* set, int32_t index) {
    std::u16string text(16, u'\0');
    UChar32 start = 0;
    UChar32 end = 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uset_getItem(set, index, &start, &end, text.data(),
                                  static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        text.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = uset_getItem(set, index, &start, &end, text.data(), length, &status);
    }
    text.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return text;
}

// ASCII characters that no contraction or context of the collator goes on past: a text cut just
// after one collates in its rest as it does whole. Found once per locale, as it takes a while.
AsciiSet contractionFreeAscii(const std::string& localeId, const UCollator* collator) {
    static std::mutex mutex;
    static std::map<std::string, AsciiSet> found;
    const std::lock_guard lock(mutex);
    if (const auto known = found.find(localeId); known != found.end()) return known->second;

    AsciiSet free;
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    if (U_SUCCESS(status)) free.set();
    for (int32_t i = 0; free.any() && i < uset_getItemCount(contractions); ++i) {
        const std::u16string text = itemText(contractions, i);
        for (std::size_t at = 0; at + 1 < text.size(); ++at) {
            if (text[at] < free.size()) free.reset(text[at]);
        }
    }
    uset_close(contractions);
    return found.emplace(localeId, free).first->second;
}

// Backward secondaries and shifted variables weigh characters by their neighbours, so under
// them no cut is safe; numeric collation reads a run of digits as one.
AsciiSet cuttableAscii(const std::string& localeId, const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    if (ucol_getAttribute(collator, UCOL_FRENCH_COLLATION, &status) != UCOL_OFF ||
        ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) != UCOL_NON_IGNORABLE) {
        return {};
    }
    AsciiSet cuttable = contractionFreeAscii(localeId, collator);
    if (ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF) {
        for (char digit = '0'; digit <= '9'; ++digit)
            cuttable.reset(static_cast<std::size_t>(digit));
    }
    return U_SUCCESS(status) ? cuttable : AsciiSet();
}

// A text as ICU takes it, on the stack when short.
class Utf16Text {
public:
    explicit Utf16Text(std::string_view utf8) {
        std::span<UChar> units(m_stack);
        if (utf8.size() > units.size()) {
            m_heap.resize(utf8.size());
            units = std::span<UChar>(m_heap.data(), m_heap.size());
        }
        m_units = units.data();
        m_length = toUtf16(utf8, units);
    }
    Utf16Text(const Utf16Text&) = delete;
    Utf16Text& operator=(const Utf16Text&) = delete;

    [[nodiscard]] const UChar* units() const { return m_units; }
    [[nodiscard]] int32_t length() const { return m_length; }

private:
    std::array<UChar, kStackUnits> m_stack;
    std::u16string m_heap;
    const UChar* m_units = nullptr;
    int32_t m_length = 0;
};

std::string keyOf(const UCollator* collator, std::string_view text) {
    const Utf16Text units(text);
    std::array<uint8_t, kStackKeyBytes> stackKey;
    const int32_t needed = ucol_getSortKey(collator, units.units(), units.length(), stackKey.data(),
                                           static_cast<int32_t>(stackKey.size()));
    // Drop the terminating zero; std::string compares its bytes as unsigned, as keys need.
    if (needed <= static_cast<int32_t>(stackKey.size())) {
        const auto* bytes = reinterpret_cast<const char*>(stackKey.data());
        return std::string(bytes, needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);
    }
    std::string key(static_cast<std::size_t>(needed), '\0');
    (void)ucol_getSortKey(collator, units.units(), units.length(),
                          reinterpret_cast<uint8_t*>(key.data()), needed);
    key.pop_back();
    return key;
}

void keysOfRange(const UCollator* collator, std::span<const std::string_view> texts,
                 std::size_t cut, std::span<std::string> keys) {
    for (std::size_t i = 0; i < texts.size(); ++i) keys[i] = keyOf(collator, texts[i].substr(cut));
}

// Sorting a column of 50,000 rows spends most of its time on keys; several threads, each with a
// copy of the collator, share that work. Below kParallelKeys starting them costs more.
constexpr std::size_t kParallelKeys = 8192;
constexpr unsigned kKeyThreads = 8;

void keysInParallel(const UCollator* collator, std::span<const std::string_view> texts,
                    std::size_t cut, std::span<std::string> keys) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, kKeyThreads);
    if (texts.size() < kParallelKeys || threads == 1) {
        keysOfRange(collator, texts, cut, keys);
        return;
    }
    const std::size_t share = (texts.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    std::size_t done = 0;  // the calling thread keys what no helper took
    for (unsigned t = 1; t < threads; ++t) {
        const std::size_t begin = t * share;
        if (begin >= texts.size()) break;
        const std::size_t count = std::min(share, texts.size() - begin);
        UErrorCode status = U_ZERO_ERROR;
        UCollator* copy = ucol_clone(collator, &status);
        if (U_FAILURE(status)) break;
        try {
            helpers.emplace_back([copy, texts, cut, keys, begin, count] {
                keysOfRange(copy, texts.subspan(begin, count), cut, keys.subspan(begin, count));
                ucol_close(copy);
            });
        } catch (const std::system_error&) {
            ucol_close(copy);
            break;
        }
        done = begin + count;
    }
    const std::size_t mine = helpers.empty() ? texts.size() : share;
    keysOfRange(collator, texts.first(mine), cut, keys.first(mine));
    for (std::thread& helper : helpers) helper.join();
    if (!helpers.empty() && done < texts.size()) {
        keysOfRange(collator, texts.subspan(done), cut, keys.subspan(done));
    }
}

class IcuCollator final : public TextCollator {
public:
    IcuCollator(const std::string& localeId, LetterCase letterCase, DigitRuns digitRuns)
        : m_localeId(localeId) {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(localeId.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            m_collator = ucol_open("", &status);
        }
        if (U_FAILURE(status)) throw std::runtime_error("ICU cannot open a collator");
        ucol_setStrength(m_collator,
                         letterCase == LetterCase::Sensitive ? UCOL_TERTIARY : UCOL_SECONDARY);
        if (digitRuns == DigitRuns::ByValue) {
            ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
            if (U_FAILURE(status)) throw std::runtime_error("ICU cannot compare digits by value");
        }
    }
    ~IcuCollator() override { ucol_close(m_collator); }
    IcuCollator(const IcuCollator&) = delete;
    IcuCollator& operator=(const IcuCollator&) = delete;

    int compare(std::string_view a, std::string_view b) const override {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            ucol_strcollUTF8(m_collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &status);
        return static_cast<int>(result);
    }

    std::string sortKey(std::string_view text) const override { return keyOf(m_collator, text); }

    // Compares as the keys are made, through UTF-16, except where both texts are ASCII, whose
    // bytes are their own characters. ICU steps over the beginning two texts share, so
    // neighbours in one folder compare in a few characters.
    bool strictlyAscending(std::span<const std::string_view> texts) const override {
        for (std::size_t i = 1; i < texts.size(); ++i) {
            if (orderOf(texts[i - 1], texts[i]) != UCOL_LESS) return false;
        }
        return true;
    }

    // Paths of one folder share much of their text; keys of only the rest are cheaper.
    std::vector<std::string> sortKeys(std::span<const std::string_view> texts) const override {
        const std::size_t shared = sharedPrefixLength(texts);
        const std::size_t cut =
            worthCutting(shared * texts.size()) ? cutPosition(texts, shared) : 0;
        std::vector<std::string> keys(texts.size());
        keysInParallel(m_collator, texts, cut, keys);
        return keys;
    }

    void prepareBatchKeys() const override {
        std::call_once(m_cuttableFound,
                       [this] { m_cuttable = cuttableAscii(m_localeId, m_collator); });
        m_prepared = true;
    }

private:
    UCollationResult orderOf(std::string_view a, std::string_view b) const {
        UErrorCode status = U_ZERO_ERROR;
        if (isAscii(a) && isAscii(b)) {
            return ucol_strcollUTF8(m_collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                    static_cast<int32_t>(b.size()), &status);
        }
        const Utf16Text first(a);
        const Utf16Text second(b);
        return ucol_strcoll(m_collator, first.units(), first.length(), second.units(),
                            second.length());
    }

    // Finding where a cut is safe scans every contraction of the locale, 5 to 30 ms, about the
    // time keys of two million characters take. So the scan waits until the shared beginnings
    // left in full add up to that; a program that sorts once never pays it.
    static constexpr std::size_t kScanWorthCharacters = 2'000'000;

    bool worthCutting(std::size_t sharedCharacters) const {
        if (m_prepared) return true;
        if (m_uncut.fetch_add(sharedCharacters) + sharedCharacters < kScanWorthCharacters) {
            return false;
        }
        prepareBatchKeys();
        return true;
    }

    // Just after the last cuttable character of the shared beginning.
    std::size_t cutPosition(std::span<const std::string_view> texts, std::size_t shared) const {
        if (texts.empty()) return 0;
        for (std::size_t at = shared; at > 0; --at) {
            const auto c = static_cast<unsigned char>(texts.front()[at - 1]);
            if (c < m_cuttable.size() && m_cuttable.test(c)) return at;
        }
        return 0;
    }

    std::string m_localeId;
    UCollator* m_collator = nullptr;
    mutable std::once_flag m_cuttableFound;
    mutable AsciiSet m_cuttable;
    mutable std::atomic<bool> m_prepared = false;
    mutable std::atomic<std::size_t> m_uncut = 0;
};

}  // namespace

std::vector<std::string> TextCollator::sortKeys(std::span<const std::string_view> texts) const {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string_view text : texts) keys.push_back(sortKey(text));
    return keys;
}

bool TextCollator::strictlyAscending(std::span<const std::string_view> texts) const {
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (sortKey(texts[i - 1]) >= sortKey(texts[i])) return false;
    }
    return true;
}

std::unique_ptr<TextCollator> makeLocaleCollator(LetterCase letterCase, DigitRuns digitRuns) {
    return std::make_unique<IcuCollator>(icuLocaleId(collationLocaleName()), letterCase, digitRuns);
}

}  // namespace tolvane
