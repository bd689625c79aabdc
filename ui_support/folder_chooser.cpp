// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/folder_chooser.h"

#include <QFileDialog>

namespace tolvane {

QString asDirectory(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

QString QtFolderChooser::execute(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("フォルダーの選択"));
    dialog.setObjectName(QStringLiteral("FolderChooser"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::ReadOnly, true);
    if (!initialDir().isEmpty()) dialog.setDirectory(initialDir());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = asDirectory(dialog.selectedFiles().constFirst());
    setInitialDir(chosen);
    return chosen;
}

}  // namespace tolvane
