// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

struct EncoderPresets;

// The presets a dialog writes when the dialog settings file holds inFile by then: this dialog's
// own presets in their order, its values winning for every name it holds, followed by each preset
// of inFile whose name this dialog neither holds nor loaded nor deleted (one that another instance
// saved since), in inFile's order. A name this dialog deleted stays deleted; blank presets of
// inFile, which only a damaged count makes, are left out. Box and history are this dialog's.
[[nodiscard]] EncoderPresets mergedPresets(const EncoderPresets& ours,
                                           const EncoderPresets& inFile);

}  // namespace tolvane
