// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/dialog_export_windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <utility>

#include "operations/t_export_dlg.h"
#include "ui_support/qt_text.h"

namespace tolvane {

// Passes the export run's window calls on to two places: the progress dialog, whose labels, bar,
// visibility and cancel flag are reached directly, and the main window, reached through the hooks
// moved in here. The dialog is held by reference and must outlive this object. The hooks are
// called without a check, so an empty std::function among them throws std::bad_function_call when
// its turn comes.
DialogExportWindows::DialogExportWindows(TExportDlg& dialog, MainWindowHooks mainWindow)
    : m_dialog(dialog), m_mainWindow(std::move(mainWindow)) {}

void DialogExportWindows::setStatusText(const std::string& text) {
    m_mainWindow.setStatusText(text);
}

void DialogExportWindows::setLabels(const std::string& label1, const std::string& label2) {
    m_dialog.Label1->setText(toQt(label1));
    m_dialog.Label2->setText(toQt(label2));
}

void DialogExportWindows::setCaption(const std::string& caption) {
    m_mainWindow.setCaption(caption);
}

void DialogExportWindows::setProgress(int minimum, int maximum, int /*step*/, int position) {
    // The range goes first, because QProgressBar ignores a value outside its current range.
    m_dialog.ProgressBar1->setRange(minimum, maximum);
    m_dialog.ProgressBar1->setValue(position);
}

void DialogExportWindows::setProgressPosition(int position) {
    m_dialog.ProgressBar1->setValue(position);
}

// Event handlers run nested inside the export here, so whatever they change can differ once this
// returns.
void DialogExportWindows::processPendingMessages() {
    QCoreApplication::processEvents();
}

bool DialogExportWindows::cancelled() const {
    return m_dialog.ExportCancelled;
}

std::string DialogExportWindows::caption() const {
    return m_mainWindow.caption();
}

void DialogExportWindows::setPickerInitialDir(const std::string& directory) {
    m_mainWindow.setPickerInitialDir(directory);
}

std::string DialogExportWindows::pickDirectory() {
    return m_mainWindow.pickDirectory();
}

void DialogExportWindows::setExportDialogVisible(bool visible) {
    m_dialog.setVisible(visible);
}

void DialogExportWindows::setMainWindowEnabled(bool enabled) {
    m_mainWindow.setEnabled(enabled);
    if (enabled) {
        // Destroying the blocker takes its event filter off the application.
        m_onlyTheDialog.reset();
    } else {
        // emplace destroys a blocker still held before it makes the new one, so disabling twice
        // leaves a single filter.
        m_onlyTheDialog.emplace(&m_dialog);
    }
}

void DialogExportWindows::resetCancelFlag() {
    m_dialog.ExportCancelled = false;
}

void DialogExportWindows::saveMainSettings() {
    m_mainWindow.saveMainSettings();
}

}  // namespace tolvane
