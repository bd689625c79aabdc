// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/t_export_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "ui_support/japanese_fonts.h"

namespace tolvane {

// Lays out a fixed-size progress window and records a wish to stop. The button, Esc and closing
// the window all end in the same flag, which stays set until resetCancelled; nothing here stops
// the copy, so the exporting code has to poll cancelled() while events are processed.
TExportDlg::TExportDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      CancelBtn(new QPushButton(QStringLiteral("キャンセル"), this)),
      ProgressBar1(new QProgressBar(this)),
      Label1(new QLabel(QStringLiteral("Label1"), this)),
      Label2(new QLabel(QStringLiteral("Label2"), this)) {
    setWindowTitle(QStringLiteral("エクスポート中"));
    setModal(false);
    setFixedSize(313, 116);
    setFont(windowFont());
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    // Label1 (the export name) reads from x = 8, Label2 (the megabytes) ends at x = 305; both
    // span the 297 pixels between the dialog's 8-pixel margins, so a long export name fits.
    Label1->setGeometry(8, 8, 297, 12);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setGeometry(8, 32, 297, 12);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CancelBtn->setGeometry(231, 84, 75, 25);
    // In a QDialog a push button is auto-default, so Enter could press it from elsewhere in the
    // dialog and cancel the export.
    CancelBtn->setAutoDefault(false);
    ProgressBar1->setGeometry(8, 56, 297, 16);
    ProgressBar1->setAccessibleName(QStringLiteral("エクスポートの進み具合"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    setTabOrder(CancelBtn, ProgressBar1);
    connect(CancelBtn, &QPushButton::clicked, this, &TExportDlg::CancelBtnClick);
}

void TExportDlg::setTexts(const QString& name, const QString& amount) {
    Label1->setText(name);
    Label2->setText(amount);
}

void TExportDlg::setProgress(int minimum, int maximum, int position) {
    // The range comes first because QProgressBar ignores a value outside its current range.
    ProgressBar1->setRange(minimum, maximum);
    ProgressBar1->setValue(position);
}

void TExportDlg::setProgressPosition(int position) {
    ProgressBar1->setValue(position);
}

void TExportDlg::CancelBtnClick() {
    ExportCancelled = true;
}

// Goes through the button so that Esc takes the same path as a click. QDialog::reject is not
// called, since it would hide the dialog.
void TExportDlg::reject() {
    CancelBtn->click();
}

// Does not call QDialog::closeEvent: that calls reject(), which here leaves the dialog visible,
// and the base class would then ignore the close.
void TExportDlg::closeEvent(QCloseEvent* event) {
    ExportCancelled = true;
    event->accept();
}

void TExportDlg::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        // Centres the dialog in the screen area free of task bars, at each showing. With an area
        // of 1920 x 1080 at the origin, the centres (959, 539) and (156, 57) put it at (803, 482).
        move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

}  // namespace tolvane
