// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include "operations/recording_deletion.h"

namespace tolvane {

class TMainWindow;

// The deletion's prompts and feedback, given by the main window.
class MainWindowDeletion final : public DeletionWindows {
public:
    explicit MainWindowDeletion(TMainWindow& window) : m_window(window) {}

    bool confirmDeletion() override;
    void setStatusText(const std::string& text) override;
    void reload(const std::string& directory) override;

private:
    TMainWindow& m_window;
};

}  // namespace tolvane
