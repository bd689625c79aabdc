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

// True for the second and later bytes of a UTF-8 character.
[[nodiscard]] constexpr bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The number of characters (code points) of a UTF-8 text.
[[nodiscard]] std::size_t characterCount(std::string_view utf8);

// The length of the longest front of a UTF-8 text that fits in bytes without splitting a
// character.
[[nodiscard]] std::size_t frontWithinBytes(std::string_view utf8, std::size_t bytes);

// Returns the first n characters (code points) of a UTF-8 text, the whole text when shorter.
[[nodiscard]] std::string firstCharacters(std::string_view utf8, std::size_t n);

// Returns the first n characters of a file name as the disk holds it, counted in UTF-8 when the
// name is valid UTF-8 and in code page 932 otherwise (a name copied from a Windows disk).
[[nodiscard]] std::string firstNameCharacters(std::string_view name, std::size_t n);

}  // namespace tolvane
