// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/enc_option_dlg_encoding.h"

#include <utility>

#include "app/t_main_window.h"
#include "encoder_settings/t_enc_option_dlg.h"

namespace tolvane {

// Lets an encoding run work with the encoder settings dialog and the main window through the
// EncodingWindows interface, forwarding each call to one of the two. Both are held by reference
// and must outlive this object. The settings path is fixed at construction and serves both loading
// and saving.
EncOptionDlgEncoding::EncOptionDlgEncoding(TEncOptionDlg& dialog, TMainWindow& window,
                                           std::string dialogSettingsPath)
    : m_dialog(dialog), m_window(window), m_dialogSettingsPath(std::move(dialogSettingsPath)) {}

void EncOptionDlgEncoding::LoadDialogSettings() {
    m_dialog.LoadDialogSettings(m_dialogSettingsPath);
}

void EncOptionDlgEncoding::SaveDialogSettings() {
    m_dialog.SaveDialogSettings(m_dialogSettingsPath);
}

bool EncOptionDlgEncoding::showEncoderDialog() {
    // exec() returns only once the dialog has closed; any result but Accepted counts as a refusal.
    return m_dialog.exec() == QDialog::Accepted;
}

std::string EncOptionDlgEncoding::outputDirectory() const {
    return m_dialog.exDir();
}

std::string EncOptionDlgEncoding::options() const {
    return m_dialog.optionString();
}

void EncOptionDlgEncoding::setStatusText(const std::string& text) {
    m_window.setStatusText(text);
}

}  // namespace tolvane
