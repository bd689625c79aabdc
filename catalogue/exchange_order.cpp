// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/exchange_order.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace tolvane {

namespace {

// Counts, left to right, how many earlier keys are smaller than the current one.
class FenwickTree {
public:
    explicit FenwickTree(std::size_t size) : m_counts(size + 1, 0) {}

    void add(std::size_t key) {
        for (std::size_t i = key + 1; i < m_counts.size(); i += i & (~i + 1)) ++m_counts[i];
    }

    // Number of added keys below key.
    [[nodiscard]] int countBelow(std::size_t key) const {
        int total = 0;
        for (std::size_t i = key; i > 0; i -= i & (~i + 1)) total += m_counts[i];
        return total;
    }

private:
    std::vector<int> m_counts;
};

struct Member {
    int smallerBefore;  // rows with a smaller key that stand before this one
    int position;       // its row before the sort
};

// A cyclic list of a group's rows. Appending puts a row just before the front; rotating moves
// the front, walking whichever way round is shorter.
class RowRing {
public:
    explicit RowRing(std::size_t capacity) {
        m_next.reserve(capacity);
        m_prev.reserve(capacity);
        m_rows.reserve(capacity);
    }

    [[nodiscard]] int size() const { return static_cast<int>(m_rows.size()); }

    void append(int row) {
        const int node = size();
        m_rows.push_back(row);
        if (node == 0) {
            m_next.push_back(0);
            m_prev.push_back(0);
            m_front = 0;
            return;
        }
        const int back = m_prev[static_cast<std::size_t>(m_front)];
        m_next.push_back(m_front);
        m_prev.push_back(back);
        m_next[static_cast<std::size_t>(back)] = node;
        m_prev[static_cast<std::size_t>(m_front)] = node;
    }

    // Moves the first `steps` rows to the back, one at a time.
    void rotateLeft(long long steps) {
        if (m_rows.empty()) return;
        const int forward = static_cast<int>(steps % size());
        if (forward <= size() - forward) {
            for (int i = 0; i < forward; ++i) m_front = m_next[static_cast<std::size_t>(m_front)];
        } else {
            for (int i = forward; i < size(); ++i)
                m_front = m_prev[static_cast<std::size_t>(m_front)];
        }
    }

    void appendTo(std::vector<int>& out) const {
        int node = m_front;
        for (int i = 0; i < size(); ++i) {
            out.push_back(m_rows[static_cast<std::size_t>(node)]);
            node = m_next[static_cast<std::size_t>(node)];
        }
    }

private:
    std::vector<int> m_next;
    std::vector<int> m_prev;
    std::vector<int> m_rows;
    int m_front = 0;
};

// Appends the rows of one group of equal keys in the order the exchange passes leave them:
// each smaller row met before a member turns the group's cycle by one.
void placeGroup(const std::vector<Member>& members, int smallerTotal, std::vector<int>& out) {
    if (members.size() == 1) {
        out.push_back(members.front().position);
        return;
    }
    RowRing ring(members.size());
    int previous = 0;
    for (std::size_t i = 0; i < members.size();) {
        const int smaller = members[i].smallerBefore;
        if (smaller != previous) ring.rotateLeft(smaller - previous);
        for (; i < members.size() && members[i].smallerBefore == smaller; ++i) {
            ring.append(members[i].position);
        }
        previous = smaller;
    }
    ring.rotateLeft(smallerTotal - previous);
    ring.appendTo(out);
}

// The rows' positions (from 0) in key order, and whether any two keys are equal.
struct KeyOrder {
    std::vector<int> positions;
    std::vector<int> ranks;  // dense: equal keys share a rank
    bool distinct = true;
};

KeyOrder keyOrder(const std::vector<std::string>& keys) {
    KeyOrder order;
    order.positions.resize(keys.size());
    std::iota(order.positions.begin(), order.positions.end(), 0);
    const auto keyOf = [&keys](int i) -> const std::string& {
        return keys[static_cast<std::size_t>(i)];
    };
    std::sort(order.positions.begin(), order.positions.end(),
              [&](int a, int b) { return keyOf(a) < keyOf(b); });

    order.ranks.resize(keys.size());
    int rank = 0;
    for (std::size_t k = 0; k < order.positions.size(); ++k) {
        if (k > 0 && keyOf(order.positions[k - 1]) == keyOf(order.positions[k])) {
            order.distinct = false;
        } else if (k > 0) {
            ++rank;
        }
        order.ranks[static_cast<std::size_t>(order.positions[k])] = rank;
    }
    return order;
}

}  // namespace

std::vector<int> exchangeOrder(const std::vector<int>& ranks, bool descending) {
    const std::size_t n = ranks.size();
    if (n == 0) return {};
    const int top = *std::max_element(ranks.begin(), ranks.end());
    std::vector<std::size_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = static_cast<std::size_t>(descending ? top - ranks[i] : ranks[i]);
    }

    const std::size_t keyCount = static_cast<std::size_t>(top) + 1;
    std::vector<std::vector<Member>> groups(keyCount);
    FenwickTree seen(keyCount);
    for (std::size_t i = 0; i < n; ++i) {
        groups[keys[i]].push_back({seen.countBelow(keys[i]), static_cast<int>(i)});
        seen.add(keys[i]);
    }

    std::vector<int> order;
    order.reserve(n);
    int smallerTotal = 0;
    for (const auto& group : groups) {
        if (group.empty()) continue;
        placeGroup(group, smallerTotal, order);
        smallerTotal += static_cast<int>(group.size());
    }
    return order;
}

std::vector<int> exchangeOrderOfKeys(const std::vector<std::string>& keys, bool descending) {
    KeyOrder order = keyOrder(keys);
    if (!order.distinct) return exchangeOrder(order.ranks, descending);
    if (descending) std::reverse(order.positions.begin(), order.positions.end());
    return std::move(order.positions);
}

}  // namespace tolvane
