// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The highest quality a user's edit may leave in the field.
inline constexpr int kMaxQuality = 100;

// The text the quality field keeps after the user changed it to edited: the plain decimal form of
// an integer not above 100, otherwise the accepted text. The result becomes the accepted text.
[[nodiscard]] std::string checkEditedQuality(std::string_view accepted, std::string_view edited);

// The text the quality field keeps after a preset loaded it: the plain decimal form of any
// integer. Throws ConversionError for a text that is not an integer.
[[nodiscard]] std::string checkLoadedQuality(std::string_view loaded);

}  // namespace tolvane
