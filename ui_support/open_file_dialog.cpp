// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/open_file_dialog.h"

#include <QFileDialog>

namespace tolvane {

QStringList toQtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString bracketed = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        // Qt's dialog matches without case, so a description that already names its pattern
        // ("... (*.svi)" for "*.SVI") needs no second copy of it.
        filters << (description.endsWith(bracketed, Qt::CaseInsensitive)
                        ? description
                        : description + QLatin1Char(' ') + bracketed);
    }
    return filters;
}

bool QtOpenFileDialog::execute(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters(toQtNameFilters(filter()));
    if (!initialDir().isEmpty()) dialog.setDirectory(initialDir());
    dialog.selectFile(fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    setChosenFileName(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace tolvane
