#include "platform/text_collator.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <stdexcept>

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
// orders by code point where the system always compares linguistically.
std::string icuLocaleId(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return name;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string units(utf8.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return units;
}

class IcuCollator final : public TextCollator {
public:
    IcuCollator(const std::string& localeId, LetterCase letterCase) {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(localeId.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            m_collator = ucol_open("", &status);
        }
        if (U_FAILURE(status)) throw std::runtime_error("ICU cannot open a collator");
        ucol_setStrength(m_collator,
                         letterCase == LetterCase::Sensitive ? UCOL_TERTIARY : UCOL_SECONDARY);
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

    std::string sortKey(std::string_view text) const override {
        const std::u16string units = toUtf16(text);
        const auto length = static_cast<int32_t>(units.size());
        std::string key(64 + units.size() * 4, '\0');
        int32_t needed = ucol_getSortKey(m_collator, units.data(), length,
                                         reinterpret_cast<uint8_t*>(key.data()),
                                         static_cast<int32_t>(key.size()));
        if (needed > static_cast<int32_t>(key.size())) {
            key.resize(static_cast<std::size_t>(needed));
            needed = ucol_getSortKey(m_collator, units.data(), length,
                                     reinterpret_cast<uint8_t*>(key.data()), needed);
        }
        // Drop the terminating zero; std::string compares its bytes as unsigned, as keys need.
        key.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);
        return key;
    }

private:
    UCollator* m_collator = nullptr;
};

}  // namespace

std::unique_ptr<TextCollator> makeLocaleCollator(LetterCase letterCase) {
    return std::make_unique<IcuCollator>(icuLocaleId(collationLocaleName()), letterCase);
}

}  // namespace tolvane
