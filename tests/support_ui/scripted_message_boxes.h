// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui_support/message_boxes.h"

namespace tolvane::test {

// Error boxes and confirmations that record what they were asked.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    QStringList errors;
    // Runs as an error box is shown, to look at the windows at that moment.
    std::function<void()> onError;
    bool confirmAnswer = true;
    // Caption and text of each confirmation, joined by "|".
    QStringList confirmations;

    void showError(QWidget*, const QString& message) override {
        if (onError) onError();
        errors << message;
    }
    bool confirmOkCancel(QWidget*, const QString& caption, const QString& text) override {
        confirmations << caption + QLatin1Char('|') + text;
        return confirmAnswer;
    }
};

}  // namespace tolvane::test
