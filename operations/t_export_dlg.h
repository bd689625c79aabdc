// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QString;

namespace tolvane {

// The modeless progress dialog of an export: the export name, the megabytes copied, a bar, and
// the cancel button. Created once; hidden between exports.
class TExportDlg : public QDialog {
    Q_OBJECT

public:
    explicit TExportDlg(QWidget* parent = nullptr);

    // Shows the export name (left) and the megabytes copied (right).
    void setTexts(const QString& name, const QString& amount);
    // Sets the bar's range and where it stands in it.
    void setProgress(int minimum, int maximum, int position);
    void setProgressPosition(int position);
    // True once the cancel button, Esc or a close asked the export to stop.
    [[nodiscard]] bool cancelled() const { return ExportCancelled; }
    // Forgets a cancel; every export run starts with it.
    void resetCancelled() { ExportCancelled = false; }

    void CancelBtnClick();

    // Esc presses the cancel button; it does not hide the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void showEvent(QShowEvent* event) override;

private:
    // Non-owning: the dialog is their parent. Each is also its object name.
    QPushButton* CancelBtn;
    QProgressBar* ProgressBar1;  // how much of the export is copied
    QLabel* Label1;              // the export name
    QLabel* Label2;              // the megabytes copied
    bool ExportCancelled = false;
};

}  // namespace tolvane
