// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Decodes code page 932 bytes to UTF-8; invalid bytes become U+FFFD, never an error.
[[nodiscard]] std::string decodeCp932(std::string_view bytes);

// Encodes UTF-8 as code page 932, or nullopt when some character has no CP932 form.
[[nodiscard]] std::optional<std::string> encodeCp932(std::string_view utf8);

// Returns the first n characters (code points) of a UTF-8 text, the whole text when shorter.
[[nodiscard]] std::string firstCharacters(std::string_view utf8, std::size_t n);

}  // namespace tolvane
