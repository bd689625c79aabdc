// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/message_boxes.h"

#include <QMessageBox>

namespace tolvane {

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void showError(QWidget* parent, const QString& message) override {
        QMessageBox::critical(parent, QStringLiteral("Tolvane"), message, QMessageBox::Ok);
    }

    bool confirmOkCancel(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                        parent);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok;
    }
};

QtMessageBoxes& qtBoxes() {
    static QtMessageBoxes boxes;
    return boxes;
}

MessageBoxes* g_installed = nullptr;

}  // namespace

MessageBoxes& messageBoxes() {
    return g_installed ? *g_installed : qtBoxes();
}

void setMessageBoxes(MessageBoxes* boxes) {
    g_installed = boxes;
}

}  // namespace tolvane
