// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_encoding.h"

#include "app/main_state.h"
#include "app/t_main_window.h"
#include "encoder_settings/t_enc_option_dlg.h"

namespace tolvane {

// Serves an encoding run through the main window and its encoder settings dialog, forwarding each
// call to one of them. The settings path is read from the window's state at each load and save
// rather than kept here. Both references must outlive this object.
MainWindowEncoding::MainWindowEncoding(TMainWindow& window, TEncOptionDlg& dialog)
    : m_window(window), m_dialog(dialog) {}

void MainWindowEncoding::LoadDialogSettings() {
    m_dialog.LoadDialogSettings(m_window.state().DialogSettingsPath);
}

void MainWindowEncoding::SaveDialogSettings() {
    const std::string& path = m_window.state().DialogSettingsPath;
    // Must come before the save, as the folder may not exist yet at the first one.
    makeSettingsFolderFor(*m_window.services().files, path, m_window.services().settingsFolder);
    m_dialog.SaveDialogSettings(path);
}

bool MainWindowEncoding::showEncoderDialog() {
    return m_dialog.exec() == QDialog::Accepted;
}

std::string MainWindowEncoding::outputDirectory() const {
    return m_dialog.exDir();
}

std::string MainWindowEncoding::options() const {
    return m_dialog.optionString();
}

void MainWindowEncoding::setStatusText(const std::string& text) {
    m_window.setStatusText(text);
}

}  // namespace tolvane
