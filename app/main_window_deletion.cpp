// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_deletion.h"

#include "app/t_main_window.h"

namespace tolvane {

// Connects a deletion to the main window: the question, the status text and the list's reload all
// go through it, and a yes also starts the busy cursor.
bool MainWindowDeletion::confirmDeletion() {
    const bool confirmed = m_window.messageBoxes().confirmOkCancel(
        &m_window, QStringLiteral("削除"), QStringLiteral("選択したファイルを削除します"));
    // Nothing here resets m_busy, so it lasts as long as this object.
    if (confirmed) m_busy.emplace();
    return confirmed;
}

void MainWindowDeletion::setStatusText(const std::string& text) {
    m_window.setStatusText(text);
}

void MainWindowDeletion::reload(const std::string& directory) {
    m_window.reload(directory);
}

}  // namespace tolvane
