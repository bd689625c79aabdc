// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/single_line.h"

#include <QLineEdit>

namespace tolvane {

namespace {

// Strips line breaks from a field's text in a validator that repairs the input and never rejects
// it.
bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptPos = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (isLineBreak(input[i])) continue;
        kept.append(input[i]);
        // Counts only kept characters before the cursor: "a\nb" with pos 2 becomes "ab" with pos
        // 1.
        if (i < pos) ++keptPos;
    }
    if (kept.size() != input.size()) {
        input = kept;
        pos = keptPos;
    }
    return Acceptable;
}

void keepSingleLine(QLineEdit* field) {
    // setValidator takes no ownership; the field deletes the validator as its parent.
    field->setValidator(new SingleLineValidator(field));
}

}  // namespace tolvane
