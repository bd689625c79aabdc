// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace tolvane {

// The message boxes a window shows. The window's owner hands them in: the Qt ones in the
// program, scripted ones in tests.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // The default error box: caption "Tolvane", error icon, OK.
    virtual void showError(QWidget* parent, const QString& message) = 0;

    // A modal box with OK and Cancel, no icon, OK the default; true when OK closed it.
    virtual bool confirmOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The real boxes, QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void showError(QWidget* parent, const QString& message) override;
    bool confirmOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
};

}  // namespace tolvane
