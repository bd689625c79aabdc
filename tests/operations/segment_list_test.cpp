// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/segment_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/text_collator.h"

namespace tolvane {
namespace {

// Yields fixed names for one wildcard path.
class NamesSearch final : public DirectorySearch {
public:
    explicit NamesSearch(std::vector<std::string> names) : m_names(std::move(names)) {}
    // Returns the names in the order given, whatever the path or mask, so the sorting seen in the
    // tests is the work of segmentList alone.
    std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                     unsigned attributeMask) const override {
        lastPath = wildcardPath;
        lastMask = attributeMask;
        std::vector<DirectoryEntry> entries;
        for (const std::string& name : m_names) entries.push_back({name, attr::Archive});
        return entries;
    }
    // Mutable because find is const, yet has to record its arguments for the checks.
    mutable std::string lastPath;
    mutable unsigned lastMask = 0;

private:
    std::vector<std::string> m_names;
};

// File names as the search yields them and as they must be joined, both without the folder.
struct OrderCase {
    std::vector<std::string> searchOrder;
    std::vector<std::string> joinOrder;
};

// N.m2p sorts after N_1.m2p and N_2.m2p here, so moving the last name to the front puts the first
// segment where it belongs. The order among equal names depends on the exchanges: b.M2P, B.m2p,
// a.m2p becomes a.m2p, B.m2p, b.M2P by one swap, and b.M2P then moves to the front. A stable sort
// would bring B.m2p there instead.
TEST(SegmentListTest, OrdersAscendingThenMovesTheLastToTheFront) {
    const auto collator = makeLocaleCollator(LetterCase::Ignored);
    const OrderCase cases[] = {
        {{}, {}},
        {{"a.m2p"}, {"a.m2p"}},
        {{"a.m2p", "b.m2p"}, {"b.m2p", "a.m2p"}},
        {{"c.m2p", "A.m2p", "b.m2p"}, {"c.m2p", "A.m2p", "b.m2p"}},
        {{"N.m2p", "N_2.m2p", "N_1.m2p"}, {"N.m2p", "N_1.m2p", "N_2.m2p"}},
        // Names equal but for letter case are never exchanged.
        {{"b.M2P", "B.m2p", "a.m2p"}, {"b.M2P", "a.m2p", "B.m2p"}},
        {{"B.m2p", "b.M2P"}, {"b.M2P", "B.m2p"}},
    };
    for (const OrderCase& c : cases) {
        const NamesSearch search(c.searchOrder);
        std::vector<std::string> expected;
        for (const std::string& name : c.joinOrder) expected.push_back("/rec/N/" + name);
        EXPECT_EQ(segmentList("/rec/N", search, *collator), expected);
        EXPECT_EQ(search.lastPath, "/rec/N/*.m2p");
        EXPECT_EQ(search.lastMask, 63U);
    }
}

// The recorder's names for a recording of count segments: N.m2p, then N_1.m2p on.
std::vector<std::string> recorderNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(i == 0 ? "N.m2p" : "N_" + std::to_string(i) + ".m2p");
    return names;
}

// segmentList returns whole paths, so the expected names need the folder in front.
std::vector<std::string> inFolder(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back("/rec/N/" + name);
    return paths;
}

TEST(SegmentListTest, SegmentCollatorJoinsTheRecordersSegmentsInNumericOrder) {
    const auto segments = makeSegmentCollator();
    const auto byText = makeLocaleCollator(LetterCase::Ignored);
    // The counts lie close around ten because the eleventh segment is N_10.m2p, the first with two
    // digits. Compared as text it would come before N_2.m2p.
    for (const int count : {1, 2, 3, 9, 10, 11, 12, 25, 120}) {
        SCOPED_TRACE(count);
        std::vector<std::string> searchOrder = recorderNames(count);
        // Reversed, so that from two segments on the search order itself is never the right
        // answer.
        std::reverse(searchOrder.begin(), searchOrder.end());
        const NamesSearch search(searchOrder);
        const std::vector<std::string> joined = segmentList("/rec/N", search, *segments);
        EXPECT_EQ(joined, inFolder(recorderNames(count)));
        // Up to ten segments the order is the one comparing digits as text always gave.
        if (count <= 10) {
            EXPECT_EQ(joined, segmentList("/rec/N", search, *byText));
        }
    }
}

// The last name still moves to the front, whether or not it is the first segment: N_0100.m2p has
// the highest value of its four and so leads, followed by 0000, 0001 and 0010. Letter case does
// not separate A_9.m2p from a_10.m2p, so their numbers decide.
TEST(SegmentListTest, SegmentCollatorComparesDigitRunsByValueAndIgnoresCase) {
    const auto collator = makeSegmentCollator();
    const OrderCase cases[] = {
        {{"N_10.m2p", "N_9.m2p", "N.m2p"}, {"N.m2p", "N_9.m2p", "N_10.m2p"}},
        {{"N_0100.m2p", "N_0010.m2p", "N_0001.m2p", "N_0000.m2p"},
         {"N_0100.m2p", "N_0000.m2p", "N_0001.m2p", "N_0010.m2p"}},
        {{"N_2.M2P", "n_10.m2p", "N_1.m2p"}, {"n_10.m2p", "N_1.m2p", "N_2.M2P"}},
        {{"B_2.m2p", "a_10.m2p", "A_9.m2p"}, {"B_2.m2p", "A_9.m2p", "a_10.m2p"}},
    };
    for (const OrderCase& c : cases) {
        const NamesSearch search(c.searchOrder);
        EXPECT_EQ(segmentList("/rec/N", search, *collator), inFolder(c.joinOrder));
    }
}

}  // namespace
}  // namespace tolvane
