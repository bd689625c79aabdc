// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/option_string.h"

#include "platform/integer_conversion.h"

namespace tolvane {

// Appends each part with its own leading space, so parts join without a separator and the string
// itself starts with a space; the enabled flags come from the same values that choose the parts.
OptionStringResult buildOptionString(const EncoderValues& values) {
    OptionStringResult result;
    std::string& options = result.options;
    if (values.clip) {
        options += " -v_clip " + values.clipLeft + " " + values.clipTop + " " + values.clipRight +
                   " " + values.clipBottom;
    }
    result.clipEnabled = values.clip;
    if (values.size) {
        options += " -v_width " + values.sizeWidth + " -v_height " + values.sizeHeight;
    }
    result.sizeEnabled = values.size;
    if (values.deinterlace) options += " -v_preproc 1";
    if (values.option && !values.optionText.empty()) options += " " + values.optionText;
    // Follows the switch alone, so the field counts as enabled even while its text is empty and
    // adds nothing.
    result.optionTextEnabled = values.option;
    options += " -v_mode " + toText(values.modeIndex);
    // Any index but 2, also -1 for no selection, takes the bitrate: the default values end in "
    // -v_mode 0 -v_bitrate 690000".
    const bool byQuality = values.modeIndex == kQualityMode;
    options += byQuality ? " -v_quality " + values.quality : " -v_bitrate " + values.bitrate;
    result.bitrateEnabled = !byQuality;
    result.qualityEnabled = byQuality;
    return result;
}

}  // namespace tolvane
