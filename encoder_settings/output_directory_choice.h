// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

namespace tolvane {

// Shows the folder chooser, started in startIn when that is not empty, else where it was last;
// answers the chosen directory, or empty when the user cancelled.
using OutputDirectoryChooser = std::function<std::string(const std::string& startIn)>;

// 開く of the encoder settings dialog: the chooser starts in the typed output directory; the
// answer becomes the field's text, and a cancel keeps what was typed.
[[nodiscard]] std::string chooseOutputDirectory(const std::string& typed,
                                                const OutputDirectoryChooser& choose);

}  // namespace tolvane
