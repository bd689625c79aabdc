// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace tolvane {

// The application's message boxes. Tests install a scripted one with setMessageBoxes().
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // The default error box: caption "Tolvane", error icon, OK.
    virtual void showError(QWidget* parent, const QString& message) = 0;

    // A modal box with OK and Cancel, no icon, OK the default; true when OK closed it.
    virtual bool confirmOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The boxes in use: the Qt ones unless a test installed others.
[[nodiscard]] MessageBoxes& messageBoxes();

// Installs boxes (not owned); null restores the Qt ones.
void setMessageBoxes(MessageBoxes* boxes);

}  // namespace tolvane
