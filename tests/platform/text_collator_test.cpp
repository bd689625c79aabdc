#include "platform/text_collator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace tolvane {
namespace {

// Sets the locale variables for one test and puts them back after.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcCollate, const char* lang) {
        set("LC_ALL", lcAll);
        set("LC_COLLATE", lcCollate);
        set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

int sign(int value) {
    return (value > 0) - (value < 0);
}

struct OrderCase {
    const char* a;
    const char* b;
    int sensitive;
    int ignored;
};

const OrderCase kOrderCases[] = {
    {"N_1.m2p", "N.m2p", -1, -1}, {"a", "b", -1, -1},     {"abc", "ABC", -1, 0},
    {"Abc", "abd", -1, -1},       {"same", "same", 0, 0}, {"", "a", -1, -1},
    {"10.svi", "9.svi", -1, -1},
};

void expectOrders(const TextCollator& collator, bool sensitive) {
    for (const OrderCase& c : kOrderCases) {
        const int expected = sensitive ? c.sensitive : c.ignored;
        EXPECT_EQ(sign(collator.compare(c.a, c.b)), expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(collator.compare(c.b, c.a)), -expected) << c.b << " / " << c.a;
        const std::string keyA = collator.sortKey(c.a);
        const std::string keyB = collator.sortKey(c.b);
        EXPECT_EQ(sign(keyA.compare(keyB)), expected) << "keys of " << c.a << " / " << c.b;
    }
}

TEST(TextCollator, RootCollationUnderCLocale) {
    for (const char* locale : {"C", "POSIX", "C.UTF-8", ""}) {
        const LocaleEnvironment environment(nullptr, nullptr, locale);
        SCOPED_TRACE(locale);
        expectOrders(*makeLocaleCollator(LetterCase::Sensitive), true);
        expectOrders(*makeLocaleCollator(LetterCase::Ignored), false);
    }
}

TEST(TextCollator, JapaneseLocaleAndVariablePrecedence) {
    // LC_ALL wins over the others, even when they name the C locale.
    const LocaleEnvironment environment("ja_JP.UTF-8", "C", "C");
    expectOrders(*makeLocaleCollator(LetterCase::Sensitive), true);
    expectOrders(*makeLocaleCollator(LetterCase::Ignored), false);
}

TEST(TextCollator, UnknownLocaleStillCompares) {
    const LocaleEnvironment environment(nullptr, "xx_YY.UTF-8@euro", "C");
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);
    EXPECT_LT(collator->compare("N_1.m2p", "N.m2p"), 0);
}

}  // namespace
}  // namespace tolvane
