// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/tolvane_list/grid_text.h"

#include <array>

#include "catalogue/recording_grid.h"

namespace tolvane {

namespace {

// The letter after the backslash for a character that is written escaped, else 0.
constexpr char escapeLetter(char c) {
    switch (c) {
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

// escapeLetter for every byte value, looked up rather than worked out per character.
constexpr std::array<char, 256> kEscapeLetters = [] {
    std::array<char, 256> letters{};
    for (int c = 0; c < 256; ++c)
        letters[static_cast<std::size_t>(c)] = escapeLetter(static_cast<char>(c));
    return letters;
}();

// Appends the runs between escaped characters whole: a listing prints hundreds of thousands of
// cells, nearly all without any.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = kEscapeLetters[static_cast<unsigned char>(text[at])];
        if (letter == 0) continue;
        out.append(text.substr(runStart, at - runStart));
        out += '\\';
        out += letter;
        runStart = at + 1;
    }
    out.append(text.substr(runStart));
}

}  // namespace

std::string escapeCell(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text);
    return escaped;
}

std::string gridText(const RecordingGrid& grid, int lastRow) {
    std::size_t size = 0;
    for (int row = 0; row <= lastRow; ++row) {
        for (const std::string& cell : grid.row(row)) size += cell.size() + 1;
    }
    std::string text;
    text.reserve(size + size / 64);  // room for a few escapes
    for (int row = 0; row <= lastRow; ++row) {
        for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
            if (col > 0) text += '\t';
            appendEscaped(text, grid.cell(col, row));
        }
        text += '\n';
    }
    return text;
}

}  // namespace tolvane
