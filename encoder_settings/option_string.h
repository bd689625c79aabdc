// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "encoder_settings/encoder_values.h"

namespace tolvane {

// The encoder options built from the dialog's values, and which fields take part in them.
struct OptionStringResult {
    std::string options;
    bool clipEnabled = false;        // ClipLeft, ClipTop, ClipRight, ClipBottom
    bool sizeEnabled = false;        // SizeWidth, SizeHeight
    bool optionTextEnabled = false;  // OptionText
    bool bitrateEnabled = false;
    bool qualityEnabled = false;

    friend bool operator==(const OptionStringResult&, const OptionStringResult&) = default;
};

// Builds the option string: clip, size, deinterlace, other options, mode, then rate or quality.
// Texts go in exactly as they are.
[[nodiscard]] OptionStringResult buildOptionString(const EncoderValues& values);

}  // namespace tolvane
