// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

// The modeless progress dialog of an export: the export name, the megabytes copied, a bar, and
// the cancel button. Created once; hidden between exports.
class TExportDlg : public QDialog {
    Q_OBJECT

public:
    explicit TExportDlg(QWidget* parent = nullptr);

    QPushButton* CancelBtn;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;
    // Set false at the start of every export run, true by a cancel or a close.
    bool ExportCancelled = false;

    void CancelBtnClick();

    // Esc presses the cancel button; it does not hide the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void showEvent(QShowEvent* event) override;
};

}  // namespace tolvane
