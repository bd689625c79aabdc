// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/output_directory_choice.h"

namespace tolvane {

std::string chooseOutputDirectory(const std::string& typed, const OutputDirectoryChooser& choose) {
    std::string chosen = choose(typed);
    return chosen.empty() ? typed : chosen;
}

}  // namespace tolvane
