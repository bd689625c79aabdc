// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/folder_chooser.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace tolvane {

namespace {

// Icons and types from the entry's kind alone. Qt's own provider asks the MIME database, which
// opens and reads every file of the shown directory (each index file of a recorder's directory)
// even when only folders are listed. The kind icons are the style's, as in Qt's own dialog.
class KindOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("フォルダー") : QStringLiteral("ファイル");
    }
};

// The type column is narrower than "フォルダー" in the window font.
void showWholeTypes(QFileDialog& dialog) {
    constexpr int kTypeColumn = 2;
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        view->header()->setSectionResizeMode(kTypeColumn, QHeaderView::ResizeToContents);
    }
}

}  // namespace

QString asDirectory(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

QString QtFolderChooser::execute(QWidget* parent) {
    KindOnlyIconProvider icons;
    QFileDialog dialog(parent, QStringLiteral("フォルダーの選択"));
    dialog.setIconProvider(&icons);
    dialog.setObjectName(QStringLiteral("FolderChooser"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::ReadOnly, true);
    if (!initialDir().isEmpty()) dialog.setDirectory(initialDir());
    showWholeTypes(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = asDirectory(dialog.selectedFiles().constFirst());
    setInitialDir(chosen);
    return chosen;
}

}  // namespace tolvane
