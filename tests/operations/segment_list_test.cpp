// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/segment_list.h"

#include <gtest/gtest.h>

#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/text_collator.h"

namespace tolvane {
namespace {

// Yields fixed names for one wildcard path.
class NamesSearch final : public DirectorySearch {
public:
    explicit NamesSearch(std::vector<std::string> names) : m_names(std::move(names)) {}
    // Ignores the mask when choosing entries and returns the names in the order given, so any
    // reordering seen by a test comes from segmentList. The arguments are kept in mutable members
    // because find is const.
    std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                     unsigned attributeMask) const override {
        lastPath = wildcardPath;
        lastMask = attributeMask;
        std::vector<DirectoryEntry> entries;
        for (const std::string& name : m_names) entries.push_back({name, attr::Archive});
        return entries;
    }
    mutable std::string lastPath;
    mutable unsigned lastMask = 0;

private:
    std::vector<std::string> m_names;
};

// Both lists hold bare names; the test puts the folder in front of the expected ones.
struct OrderCase {
    std::vector<std::string> searchOrder;
    std::vector<std::string> joinOrder;
};

TEST(SegmentListTest, OrdersAscendingThenMovesTheLastToTheFront) {
    const auto collator = makeLocaleCollator(LetterCase::Ignored);
    // With c, A, b the ascending order is A, b, c, and moving the last to the front gives c, A, b.
    // The letter-case row depends on how the sort exchanges names: b.M2P, B.m2p, a.m2p becomes
    // a.m2p, B.m2p, b.M2P when the first and third swap, so b.M2P ends up in front. A stable sort
    // would put B.m2p there instead.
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
        // A new search for each case makes the recorded path and mask belong to this call.
        const NamesSearch search(c.searchOrder);
        std::vector<std::string> expected;
        for (const std::string& name : c.joinOrder) expected.push_back("/rec/N/" + name);
        EXPECT_EQ(segmentList("/rec/N", search, *collator), expected);
        EXPECT_EQ(search.lastPath, "/rec/N/*.m2p");
        EXPECT_EQ(search.lastMask, 63U);
    }
}

}  // namespace
}  // namespace tolvane
