// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_export.h"

#include <QCoreApplication>

#include "app/t_main_window.h"
#include "operations/t_export_dlg.h"
#include "ui_support/qt_text.h"

namespace tolvane {

// Splits the export's output between two windows: status line, caption and directory picker belong
// to the main window, labels, progress and cancelling to the dialog. Both must outlive this
// object.
MainWindowExport::MainWindowExport(TMainWindow& window, TExportDlg& dialog)
    : m_window(window), m_dialog(dialog) {}

void MainWindowExport::setStatusText(const std::string& text) {
    m_window.setStatusText(text);
}

void MainWindowExport::setLabels(const std::string& label1, const std::string& label2) {
    m_dialog.setTexts(toQt(label1), toQt(label2));
}

void MainWindowExport::setCaption(const std::string& caption) {
    m_window.setWindowTitle(toQt(caption));
}

// The step is dropped, as the dialog's setProgress takes only the range and the position.
void MainWindowExport::setProgress(int minimum, int maximum, int /*step*/, int position) {
    m_dialog.setProgress(minimum, maximum, position);
}

void MainWindowExport::setProgressPosition(int position) {
    m_dialog.setProgressPosition(position);
}

void MainWindowExport::processPendingMessages() {
    // Lets the windows repaint and a click on the cancel button arrive while the export holds this
    // thread. Other handlers can run inside this call too.
    QCoreApplication::processEvents();
}

bool MainWindowExport::cancelled() const {
    return m_dialog.cancelled();
}

std::string MainWindowExport::caption() const {
    return fromQt(m_window.windowTitle());
}

void MainWindowExport::setPickerInitialDir(const std::string& directory) {
    m_window.setPickerInitialDir(directory);
}

std::string MainWindowExport::pickDirectory() {
    m_window.PickDirectory();
    // PickDirectory leaves its answer in the window's state; an empty string means the user
    // cancelled.
    return m_window.state().PickedDir;
}

void MainWindowExport::setExportDialogVisible(bool visible) {
    m_dialog.setVisible(visible);
}

void MainWindowExport::setMainWindowEnabled(bool enabled) {
    // Goes before the dialog's setEnabled: in the other order, disabling the main window would
    // disable the dialog again.
    m_window.setEnabled(enabled);
    // The progress dialog is a child window, which Qt disables with the main window; its cancel
    // button must stay usable.
    m_dialog.setEnabled(true);
    if (enabled) {
        m_onlyTheDialog.reset();
    } else {
        // emplace drops a value already held, and reset on an empty one does nothing, so repeated
        // calls with the same argument do not pile up.
        m_onlyTheDialog.emplace(&m_dialog);
    }
}

void MainWindowExport::resetCancelFlag() {
    m_dialog.resetCancelled();
}

void MainWindowExport::saveMainSettings() {
    m_window.SaveMainSettings();
}

}  // namespace tolvane
