// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

namespace tolvane {

struct EncoderPresets;
struct EncoderValues;
struct PresetBox;

// Which preset the name box picks and when the dialog's controls load it. Typing selects the
// entry whose name equals the text exactly; picking an entry from the list loads it unless the
// controls hold it, unchanged, already. Each control change loads at once, so a pick whose text
// differed from the box's has loaded the entry through typed() before picked() is told.
class PresetChoice {
public:
    // The box's text became text: selects the entry of exactly that name, or none.
    void typed(PresetBox& box, std::string text);

    // Entry index was picked from the list: selects it and takes its name as the text. True when
    // the controls must load it; an index outside the box changes nothing and loads nothing.
    [[nodiscard]] bool picked(PresetBox& box, int index) const;

    // Hands the selected preset's values to apply, when a preset is selected. Afterwards the
    // controls count as holding it, also when the preset is damaged (presetValues threw), so that
    // picking it again is not reported twice.
    void loadSelected(const EncoderPresets& presets,
                      const std::function<void(const EncoderValues&)>& apply);

    // A value changed, or the box was filled anew: the controls hold no loaded preset.
    void forget() { m_loadedEntry = -1; }

private:
    int m_loadedEntry = -1;
};

}  // namespace tolvane
