// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_encoding.h"

#include "app/main_state.h"
#include "app/t_main_window.h"
#include "encoder_settings/t_enc_option_dlg.h"
#include "ui_support/desktop_notifier.h"
#include "ui_support/qt_text.h"

namespace tolvane {

// Keeps references only, so window and dialog must outlive this object. Settings paths and
// services are asked of the window at each call.
MainWindowEncoding::MainWindowEncoding(TMainWindow& window, TEncOptionDlg& dialog)
    : m_window(window), m_dialog(dialog) {}

void MainWindowEncoding::LoadDialogSettings() {
    m_dialog.LoadDialogSettings(m_window.state().DialogSettingsPath);
}

void MainWindowEncoding::SaveDialogSettings() {
    const std::string& path = m_window.state().DialogSettingsPath;
    // Must come before the save: the settings folder may not exist yet, and nothing else here
    // creates it.
    makeSettingsFolderFor(*m_window.services().files, path, m_window.services().settingsFolder);
    m_dialog.SaveDialogSettings(path);
}

bool MainWindowEncoding::showEncoderDialog() {
    const bool accepted = m_dialog.exec() == QDialog::Accepted;
    // Taken once the dialog has closed, so time spent choosing settings is not counted: five
    // minutes in the dialog and a 20 second run give about 20 seconds in announce.
    m_runStart = std::chrono::steady_clock::now();
    return accepted;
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

void MainWindowEncoding::announce(const EncodingSummary& summary) {
    if (summary.empty()) return;
    m_window.repaintGrid();
    // Relies on showEncoderDialog having set m_runStart for this run. The steady clock keeps
    // changes of the system time out of the result.
    const auto runTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - m_runStart);
    DesktopNotifier* notifier = m_window.services().notifier;
    // The notifier may be null; the list and the box below work without it.
    if (notifier != nullptr && deservesNotification(runTime))
        notifier->notify(QStringLiteral("Tolvane: エンコードが終わりました"),
                         toQt(summary.oneLine()));
    if (const std::string text = summary.boxText(); !text.empty()) m_window.showError(text);
}

}  // namespace tolvane
