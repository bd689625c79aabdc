// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Locale-aware comparison of UTF-8 texts, standing in for the linguistic comparison of Windows
// (CompareStringA) that the list's sort and the export's segment order were built on.
class TextCollator {
public:
    virtual ~TextCollator() = default;

    // Returns <0, 0 or >0 as a orders before, equal to or after b.
    [[nodiscard]] virtual int compare(std::string_view a, std::string_view b) const = 0;

    // Returns a byte string whose plain byte order equals compare()'s order.
    [[nodiscard]] virtual std::string sortKey(std::string_view text) const = 0;

    // Keys of a batch of texts, comparable only with one another, ordering them as compare()
    // does. An implementation may leave out what every text of the batch shares.
    [[nodiscard]] virtual std::vector<std::string> sortKeys(
        std::span<const std::string_view> texts) const;

    // Whether each text orders strictly after the one before it, as their keys would; checking
    // an order costs a comparison a text, less than building its key.
    [[nodiscard]] virtual bool strictlyAscending(std::span<const std::string_view> texts) const;

    // Does now the one-time work that lets sortKeys leave out a shared beginning; without it,
    // that work waits until enough batch keys have been built to pay for it.
    virtual void prepareBatchKeys() const {}
};

enum class LetterCase { Sensitive, Ignored };

// How a run of digits compares: character by character ("10" before "9"), or by its value.
enum class DigitRuns { AsText, ByValue };

// The collator of the user's default locale (LC_ALL, LC_COLLATE, LANG); the root collation where
// that locale is C or POSIX. Sensitive compares at tertiary strength, Ignored at secondary.
[[nodiscard]] std::unique_ptr<TextCollator> makeLocaleCollator(
    LetterCase letterCase, DigitRuns digitRuns = DigitRuns::AsText);

}  // namespace tolvane
