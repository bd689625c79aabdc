// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QString>
#include <memory>

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace tolvane {

// The directory picker of every window (File, Open; the export's target; the encoder dialog's
// 開く): it starts in initialDir(), shows folders only and answers the folder chosen.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;

    void setInitialDir(const QString& directory) { m_initialDir = directory; }
    [[nodiscard]] const QString& initialDir() const { return m_initialDir; }

    // Shows the chooser modally. Returns the chosen directory ending in "/" and starts there the
    // next time, or returns an empty string when the user cancelled.
    [[nodiscard]] virtual QString execute(QWidget* parent) = 0;

private:
    QString m_initialDir;
};

// path as the windows keep a directory: ending in "/"; an empty path stays empty.
[[nodiscard]] QString asDirectory(const QString& path);

// The real chooser: QFileDialog in directory mode, the desktop's native folder chooser where the
// platform theme gives one and Qt's own otherwise. Files are not listed, so none is read.
// One dialog is kept, hidden between answers: QFileDialog saves its state (a settings file
// written and synced) when it is destroyed, which would otherwise land in whatever runs right
// after the answer, such as an export.
class QtFolderChooser final : public FolderChooser {
public:
    QtFolderChooser();
    ~QtFolderChooser() override;
    QtFolderChooser(const QtFolderChooser&) = delete;
    QtFolderChooser& operator=(const QtFolderChooser&) = delete;

    QString execute(QWidget* parent) override;

private:
    QFileDialog& dialogFor(QWidget* parent);

    std::unique_ptr<QAbstractFileIconProvider> m_icons;
    // A child of the window it was shown over, which may delete it first.
    QPointer<QFileDialog> m_dialog;
};

}  // namespace tolvane
