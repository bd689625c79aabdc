// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QValidator>

class QLineEdit;

namespace tolvane {

// Keeps a text field to one line: CR and LF in typed, pasted or set text are dropped, as a
// single-line edit control does, so no value carries a line break into a settings file or a
// cell. Every other text is acceptable.
class SingleLineValidator final : public QValidator {
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
};

// Gives field a SingleLineValidator of its own.
void keepSingleLine(QLineEdit* field);

}  // namespace tolvane
