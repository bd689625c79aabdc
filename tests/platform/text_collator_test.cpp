// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/text_collator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Sets the locale variables for one test and puts them back after.
class LocaleEnvironment {
public:
    // A null value takes the variable out of the environment, so a setting inherited from the
    // developer's shell cannot outrank the one under test. The environment belongs to the whole
    // process, so the object has to live for as long as collators are being made from it.
    LocaleEnvironment(const char* lcAll, const char* lcCollate, const char* lang) {
        set("LC_ALL", lcAll);
        set("LC_COLLATE", lcCollate);
        set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // Each of the three names was saved once, so the order of restoring makes no difference.
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // A copy would hold the same saved values and restore them a second time, perhaps while
    // another object's settings are in force.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old text is copied before the variable changes, because setenv() and unsetenv() may
        // invalidate the pointer from getenv(). A variable that was not set is kept as nullopt, so
        // that the destructor removes it again instead of leaving it set but empty.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Reduces a comparison to -1, 0 or 1, since only the sign of a result carries meaning: 7 gives 1 -
// 0 = 1, and -3 gives 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// The two numbers are the expected signs of a against b, one for each letter case.
struct OrderCase {
    const char* a;
    const char* b;
    int sensitive;
    int ignored;
};

// Several rows fail if plain byte order slips in. In bytes "_" (0x5F) comes after "." (0x2E) and
// "a" after "A", yet "N_1.m2p" must come before "N.m2p" and "abc" before "ABC". The last row has
// digits compared as text, so "10.svi" precedes "9.svi".
const OrderCase kOrderCases[] = {
    {"N_1.m2p", "N.m2p", -1, -1}, {"a", "b", -1, -1},     {"abc", "ABC", -1, 0},
    {"Abc", "abd", -1, -1},       {"same", "same", 0, 0}, {"", "a", -1, -1},
    {"10.svi", "9.svi", -1, -1},
};

void expectOrders(const TextCollator& collator, bool sensitive) {
    for (const OrderCase& c : kOrderCases) {
        const int expected = sensitive ? c.sensitive : c.ignored;
        EXPECT_EQ(sign(collator.compare(c.a, c.b)), expected) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign. An expected 0 stays 0, so equal texts are
        // equal both ways round.
        EXPECT_EQ(sign(collator.compare(c.b, c.a)), -expected) << c.b << " / " << c.a;
        const std::string keyA = collator.sortKey(c.a);
        const std::string keyB = collator.sortKey(c.b);
        // The keys are compared as plain bytes, without the collator, and must still give the sign
        // that compare() gave.
        EXPECT_EQ(sign(keyA.compare(keyB)), expected) << "keys of " << c.a << " / " << c.b;
    }
}

TEST(TextCollator, RootCollationUnderCLocale) {
    for (const char* locale : {"C", "POSIX", "C.UTF-8", ""}) {
        // With LC_ALL and LC_COLLATE removed, LANG is the variable that decides.
        const LocaleEnvironment environment(nullptr, nullptr, locale);
        // expectOrders() does not know the locale, so the trace adds it to its failure messages.
        SCOPED_TRACE(locale);
        expectOrders(*makeLocaleCollator(LetterCase::Sensitive), true);
        expectOrders(*makeLocaleCollator(LetterCase::Ignored), false);
    }
}

TEST(TextCollator, JapaneseLocaleAndVariablePrecedence) {
    // LC_ALL wins over the others, even when they name the C locale.
    const LocaleEnvironment environment("ja_JP.UTF-8", "C", "C");
    // The expected signs are the same ones the C locale test uses; the table holds only ASCII
    // texts.
    expectOrders(*makeLocaleCollator(LetterCase::Sensitive), true);
    expectOrders(*makeLocaleCollator(LetterCase::Ignored), false);
}

TEST(TextCollator, DigitRunsCompareByValueOnlyWhenAsked) {
    for (const char* locale : {"C", "ja_JP.UTF-8"}) {
        const LocaleEnvironment environment(locale, nullptr, nullptr);
        // By value 9 is less than 10, so N_9 comes first; as text "9" is greater than "1", so it
        // comes last. The same pair is therefore expected to give opposite signs from the two
        // collators.
        const auto byValue = makeLocaleCollator(LetterCase::Ignored, DigitRuns::ByValue);
        // The second argument is left out here, which pins down that digits are compared as text
        // by default.
        const auto asText = makeLocaleCollator(LetterCase::Ignored);
        EXPECT_LT(byValue->compare("N_9.m2p", "N_10.m2p"), 0) << locale;
        EXPECT_LT(byValue->sortKey("N_9.m2p"), byValue->sortKey("N_10.m2p")) << locale;
        EXPECT_GT(asText->compare("N_9.m2p", "N_10.m2p"), 0) << locale;
        // Comparing by value must leave the rest of the order alone: "_" still comes before ".",
        // and letter case is still ignored in the check after this one.
        EXPECT_LT(byValue->compare("N_9.m2p", "N.m2p"), 0) << locale;
        EXPECT_EQ(byValue->compare("n_10.M2P", "N_10.m2p"), 0) << locale;
    }
}

TEST(TextCollator, UnknownLocaleStillCompares) {
    // LC_ALL is removed so that the unknown name in LC_COLLATE outranks the valid LANG. A collator
    // must come back all the same, and the pair checked is one that byte order would put the other
    // way round.
    const LocaleEnvironment environment(nullptr, "xx_YY.UTF-8@euro", "C");
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);
    EXPECT_LT(collator->compare("N_1.m2p", "N.m2p"), 0);
}

// Batch keys leave out a shared beginning; they must still order every pair as compare() does,
// also where a contraction (Czech "ch"), backward accents (fr_CA) or a Japanese length mark
// meets the shared part.
TEST(TextCollator, BatchKeysOrderAsCompare) {
    struct BatchCase {
        const char* locale;
        std::vector<std::string_view> texts;
    };
    // The first list repeats a text, whose two keys must come out equal. In the list with U+0301,
    // the combining accent directly follows the shared "/a/" and belongs to the character before
    // it, so the shared part is not independent of what follows.
    const BatchCase cases[] = {
        {"C", {"/rec/2005001.svi", "/rec/2005010.svi", "/rec/2005002.svi", "/rec/2005001.svi"}},
        {"cs_CZ.UTF-8", {"/r/ch", "/r/ci", "/r/cz", "/r/c", "/r/chz"}},
        {"cs_CZ.UTF-8", {"/r/xch", "/r/xcz", "/r/xc"}},
        {"fr_CA.UTF-8", {"/d/cote", "/d/côte", "/d/coté", "/d/côté"}},
        {"ja_JP.UTF-8", {"/録画/カー", "/録画/カア", "/録画/ガー", "/録画/かー", "/録画/カ"}},
        {"C", {"/a/\u0301b", "/a/b", "/a/\u00e9", "/a/e\u0301"}},
        {"C", {"same", "same"}},
        {"C", {"only/one"}},
        // Compared by value, a shared beginning that ends in digits cannot be cut there.
        {"C", {"/r/N_1.m2p", "/r/N_10.m2p", "/r/N_11.m2p", "/r/N_2.m2p"}},
        {"ja_JP.UTF-8", {"/録画/N_19.m2p", "/録画/N_190.m2p", "/録画/N_2.m2p"}},
    };
    for (const BatchCase& c : cases) {
        // The environment has to be in place before the collators are made, since their locale is
        // read from it.
        const LocaleEnvironment environment(c.locale, nullptr, nullptr);
        for (const auto& [letterCase, digitRuns] :
             {std::pair{LetterCase::Sensitive, DigitRuns::AsText},
              std::pair{LetterCase::Ignored, DigitRuns::AsText},
              std::pair{LetterCase::Ignored, DigitRuns::ByValue}}) {
            const auto collator = makeLocaleCollator(letterCase, digitRuns);
            collator->prepareBatchKeys();
            const std::vector<std::string> keys = collator->sortKeys(c.texts);
            // Stops here on a wrong count, as the loops below index texts by the positions of
            // keys.
            ASSERT_EQ(keys.size(), c.texts.size());
            // Every ordered pair is checked, each text against itself included, so five texts give
            // 25 checks.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                for (std::size_t j = 0; j < keys.size(); ++j) {
                    EXPECT_EQ(sign(keys[i].compare(keys[j])),
                              sign(collator->compare(c.texts[i], c.texts[j])))
                        << c.locale << ": " << c.texts[i] << " / " << c.texts[j];
                }
            }
        }
    }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Keys built before the cut is prepared, after it, and once enough shared text has been seen to
// prepare it unasked, all order a batch the same.
TEST(TextCollator, BatchKeysOrderAlikeBeforeAndAfterTheCutIsPrepared) {
    const LocaleEnvironment environment("ja_JP.UTF-8", nullptr, nullptr);
    // The folder is 149 bytes long: 8 for "/録画/", 140 for the run of x and 1 for the last slash.
    // Over 10000 paths that makes about 1.49 million shared bytes.
    const std::string folder = "/録画/" + std::string(140, 'x') + "/";
    std::vector<std::string> paths;
    // 7919 and 10007 are both prime, so the remainders differ for every i below 10007, and they
    // come out scrambled: 0, 7919, 5831 and so on. Without duplicates there is just one right
    // order, which matters because std::sort is not stable.
    for (int i = 0; i < 10000; ++i) paths.push_back(folder + std::to_string(i * 7919 % 10007));
    const std::vector<std::string_view> texts(paths.begin(), paths.end());
    // Returns the positions of the texts in key order. Keys from different batches may have been
    // cut differently, so the test compares these positions and not the keys themselves.
    const auto order = [&](const std::vector<std::string>& keys) {
        std::vector<std::size_t> positions(keys.size());
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
        std::sort(positions.begin(), positions.end(),
                  [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        return positions;
    };
    const auto unprepared = makeLocaleCollator(LetterCase::Sensitive);
    // Both calls use the same collator on purpose, because the shared text it has seen adds up
    // from one batch to the next.
    const auto first = order(unprepared->sortKeys(texts));   // 1.5 million shared bytes: uncut
    const auto second = order(unprepared->sortKeys(texts));  // past the scan's worth by now
    const auto prepared = makeLocaleCollator(LetterCase::Sensitive);
    prepared->prepareBatchKeys();
    EXPECT_EQ(first, order(prepared->sortKeys(texts)));
    EXPECT_EQ(first, second);
    // Sorting the full texts with compare() gives a reference that involves no keys at all.
    std::vector<std::size_t> byCompare = first;
    std::sort(byCompare.begin(), byCompare.end(), [&](std::size_t a, std::size_t b) {
        return unprepared->compare(texts[a], texts[b]) < 0;
    });
    EXPECT_EQ(first, byCompare);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// A checked order agrees with the texts' keys, in the locales and letter cases where byte order
// and collation part, for invalid UTF-8 and for texts longer than the stack holds.
TEST(TextCollator, StrictlyAscendingAgreesWithTheKeys) {
    // The two long texts agree in their first 300 bytes and differ only by the final "l", so a
    // comparison that stopped early would take them for equal.
    const std::string longText(300, 'k');
    const std::string longerText = longText + "l";
    // No expected result stands beside the lists, because it depends on the locale. Czech sorts
    // "ch" after "h", so "/r/c", "/r/ch", "/r/d" ascends under C but not under cs_CZ.
    const std::vector<std::vector<std::string_view>> lists = {
        {},
        {"one"},
        {"/r/1.svi", "/r/10.svi", "/r/2.svi"},
        {"/r/2.svi", "/r/10.svi"},
        {"/r/a.svi", "/r/A.svi", "/r/b.svi"},
        {"/r/A.svi", "/r/a.svi"},
        {"/r/ch", "/r/ci", "/r/cz"},
        {"/r/c", "/r/ch", "/r/d"},
        {"/録画/カ", "/録画/カー", "/録画/ガー"},
        {"same", "same"},
        {"a\xFF", "a\xFE", "b"},
        {longText, longerText},
        {longerText, longText},
    };
    for (const char* locale : {"C", "ja_JP.UTF-8", "cs_CZ.UTF-8"}) {
        const LocaleEnvironment environment(locale, nullptr, nullptr);
        for (const LetterCase letterCase : {LetterCase::Sensitive, LetterCase::Ignored}) {
            const auto collator = makeLocaleCollator(letterCase);
            for (const auto& texts : lists) {
                // Starting from true makes the empty list and the single text count as ascending;
                // the loop from 1 does not run for them.
                bool ascending = true;
                for (std::size_t i = 1; i < texts.size(); ++i) {
                    // The comparison is strict, so equal keys, as for "same" twice, make the list
                    // not ascending, and one such pair settles it for the whole list.
                    ascending =
                        ascending && collator->sortKey(texts[i - 1]) < collator->sortKey(texts[i]);
                }
                EXPECT_EQ(collator->strictlyAscending(texts), ascending)
                    << locale << ": " << testing::PrintToString(texts);
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
