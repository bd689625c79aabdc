// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/message_boxes.h"

#include <QMessageBox>

namespace tolvane {

// Shows modal QMessageBox dialogs, so each call returns only after the user has closed the box.
void QtMessageBoxes::showError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QStringLiteral("Tolvane"), message, QMessageBox::Ok);
}

bool QtMessageBoxes::confirmOkCancel(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape or the window's close button counts as Cancel, so both give false.
    return box.exec() == QMessageBox::Ok;
}

}  // namespace tolvane
