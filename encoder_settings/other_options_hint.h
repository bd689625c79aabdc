// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tolvane {

// An option of the encoder stand-in that the その他 text may carry, with what it does.
struct OtherOption {
    std::string_view example;
    std::string_view meaning;
};

// The extra options that the その他 field's tooltip lists, each with an example value.
[[nodiscard]] std::span<const OtherOption> otherOptions();

// The tooltip of the その他 field: a heading, then one line per option.
[[nodiscard]] std::string otherOptionsHint();

}  // namespace tolvane
