// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/folder_chooser.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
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

// Qt's own dialog follows the changes of the directory it shows; hidden, it must not, as the
// chosen directory is usually written to next (an export's target).
void watchShownDirectory(QFileDialog& dialog, bool watch) {
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setOption(QFileSystemModel::DontWatchForChanges, !watch);
}

// The name field's list of completions is a window of its own that closes with a destroyed
// dialog but not with a hidden one; left open, it would take the next click in the main window.
void closeCompletions(QFileDialog& dialog) {
    for (auto* name : dialog.findChildren<QLineEdit*>()) {
        if (name->completer() && name->completer()->popup()) name->completer()->popup()->hide();
    }
}

}  // namespace

QString asDirectory(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

QtFolderChooser::QtFolderChooser() : m_icons(std::make_unique<KindOnlyIconProvider>()) {}

QtFolderChooser::~QtFolderChooser() {
    delete m_dialog.data();
}

QFileDialog& QtFolderChooser::dialogFor(QWidget* parent) {
    if (!m_dialog) {
        m_dialog = new QFileDialog(parent, QStringLiteral("フォルダーの選択"));
        m_dialog->setIconProvider(m_icons.get());
        m_dialog->setObjectName(QStringLiteral("FolderChooser"));
        m_dialog->setFileMode(QFileDialog::Directory);
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog->setOption(QFileDialog::ShowDirsOnly, true);
        m_dialog->setOption(QFileDialog::ReadOnly, true);
    } else if (m_dialog->parentWidget() != parent) {
        m_dialog->setParent(parent, m_dialog->windowFlags());
    }
    return *m_dialog;
}

QString QtFolderChooser::execute(QWidget* parent) {
    QFileDialog& dialog = dialogFor(parent);
    if (!initialDir().isEmpty()) dialog.setDirectory(initialDir());
    showWholeTypes(dialog);
    // The name typed or picked last time would be taken relative to the new start; typing goes
    // to the name again, as in a new dialog.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clear();
        name->setFocus();
    }
    watchShownDirectory(dialog, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    watchShownDirectory(dialog, false);
    closeCompletions(dialog);
    const QStringList selected = dialog.selectedFiles();
    if (!accepted || selected.isEmpty()) return {};
    const QString chosen = asDirectory(selected.constFirst());
    setInitialDir(chosen);
    return chosen;
}

}  // namespace tolvane
