// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/option_words.h"

namespace tolvane {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads words one at a time; a word is started by any character that is not a blank outside
// quotes, so that "" still gives one.
class WordReader {
public:
    explicit WordReader(std::string_view text) : m_text(text) {}

    std::vector<std::string> words() {
        std::vector<std::string> result;
        for (;;) {
            while (m_at < m_text.size() && isBlank(m_text[m_at])) ++m_at;
            if (m_at == m_text.size()) return result;
            result.push_back(word());
        }
    }

private:
    std::string word() {
        std::string word;
        bool quoted = false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (!quoted && isBlank(c)) break;
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\\' && m_at < m_text.size() && escapes(m_text[m_at], quoted)) {
                word.push_back(m_text[m_at++]);
            } else {
                word.push_back(c);
            }
        }
        return word;
    }

    static bool escapes(char next, bool quoted) { return !quoted || next == '"' || next == '\\'; }

    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::string> splitOptionWords(std::string_view text) {
    return WordReader(text).words();
}

}  // namespace tolvane
