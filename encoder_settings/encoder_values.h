// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// The encoding values of the encoder settings dialog, with the values it starts from. The output
// directory is not among them: it belongs to no preset.
struct EncoderValues {
    int modeIndex = 0;  // -1 when no mode entry is selected
    std::string bitrate = "690000";
    std::string quality = "95";
    bool clip = false;
    std::string clipLeft = "0";
    std::string clipTop = "0";
    std::string clipRight = "0";
    std::string clipBottom = "0";
    bool size = false;
    std::string sizeWidth = "640";
    std::string sizeHeight = "480";
    bool deinterlace = false;
    bool option = false;
    std::string optionText;

    friend bool operator==(const EncoderValues&, const EncoderValues&) = default;
};

// The mode index whose option string carries a quality instead of a bitrate.
inline constexpr int kQualityMode = 2;

// The number of entries in the mode list.
inline constexpr int kModeCount = 5;

}  // namespace tolvane
