// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

#include "operations/recording_deletion.h"
#include "ui_support/busy_cursor.h"

namespace tolvane {

class TMainWindow;

// The deletion's windows: the main window's confirmation box, status line and list.
class MainWindowDeletion final : public DeletionWindows {
public:
    explicit MainWindowDeletion(TMainWindow& window) : m_window(window) {}

    bool confirmDeletion() override;
    void setStatusText(const std::string& text) override;
    void reload(const std::string& directory) override;

private:
    TMainWindow& m_window;
    // From the confirmation on, while the recordings are removed.
    std::optional<BusyCursor> m_busy;
};

}  // namespace tolvane
