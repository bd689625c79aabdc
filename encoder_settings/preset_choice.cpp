// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_choice.h"

#include <algorithm>
#include <utility>

#include "encoder_settings/preset_operations.h"

namespace tolvane {

namespace {

// Sets the loaded entry on every way out of a load.
class LoadedOnExit {
public:
    LoadedOnExit(int& loaded, int entry) : m_loaded(loaded), m_entry(entry) {}
    ~LoadedOnExit() { m_loaded = m_entry; }
    LoadedOnExit(const LoadedOnExit&) = delete;
    LoadedOnExit& operator=(const LoadedOnExit&) = delete;

private:
    int& m_loaded;
    int m_entry;
};

}  // namespace

void PresetChoice::typed(PresetBox& box, std::string text) {
    box.text = std::move(text);
    const auto found = std::find(box.entries.begin(), box.entries.end(), box.text);
    box.selected = found == box.entries.end() ? -1 : static_cast<int>(found - box.entries.begin());
}

bool PresetChoice::picked(PresetBox& box, int index) const {
    if (index < 0 || index >= static_cast<int>(box.entries.size())) return false;
    box.selected = index;
    box.text = box.entries[static_cast<std::size_t>(index)];
    return index != m_loadedEntry;
}

void PresetChoice::loadSelected(const EncoderPresets& presets,
                                const std::function<void(const EncoderValues&)>& apply) {
    const int selected = presets.box.selected;
    if (selected < 0 || selected >= presets.table.presetCount()) return;
    // apply renews the option string, which forgets the entry; it is held once apply is done.
    const LoadedOnExit loaded(m_loadedEntry, selected);
    apply(presetValues(presets.table.row(selected)));
}

}  // namespace tolvane
