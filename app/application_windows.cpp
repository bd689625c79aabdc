// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/application_windows.h"

#include <QGuiApplication>

#include "app/t_main_window.h"
#include "encoder_settings/t_enc_option_dlg.h"
#include "operations/t_export_dlg.h"

namespace tolvane {

TEncOptionDlg* EncOptionDlg = nullptr;
TExportDlg* ExportDlg = nullptr;

void setApplicationTitle() {
    QGuiApplication::setApplicationName(QStringLiteral("Tolvane"));
    // A display name would be appended to each caption ("エクスポート中 — Tolvane"); an empty one
    // is not.
    QGuiApplication::setApplicationDisplayName(QString());
}

void createApplicationWindows() {
    MainWindow = new TMainWindow();
    EncOptionDlg = new TEncOptionDlg(MainWindow);
    ExportDlg = new TExportDlg(MainWindow);
}

}  // namespace tolvane
