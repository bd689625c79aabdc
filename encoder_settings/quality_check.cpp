// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/quality_check.h"

#include "platform/errors.h"
#include "platform/integer_conversion.h"

namespace tolvane {

// Normalises quality texts by converting them to an integer and back. An edit that is too high or
// does not convert yields the accepted text: with 80 accepted, 101 gives 80. A loaded text has no
// limit.
std::string checkEditedQuality(std::string_view accepted, std::string_view edited) {
    try {
        const std::int32_t value = toInteger(edited);
        if (value > kMaxQuality) return std::string(accepted);
        return toText(value);
    } catch (const ConversionError&) {
        return std::string(accepted);
    }
}

std::string checkLoadedQuality(std::string_view loaded) {
    return toText(toInteger(loaded));
}

}  // namespace tolvane
