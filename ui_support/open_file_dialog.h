// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane {

// An open-file dialog whose settings persist between its runs, as the windows use it. The filter
// is given as "description|pattern|description|pattern..."; the named file need not exist.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;

    void setFilter(const QString& filter) { m_filter = filter; }
    void setInitialDir(const QString& directory) { m_initialDir = directory; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    [[nodiscard]] const QString& filter() const { return m_filter; }
    [[nodiscard]] const QString& initialDir() const { return m_initialDir; }
    [[nodiscard]] const QString& fileName() const { return m_fileName; }

    // Shows the dialog modally; true when the user confirmed, and fileName() then holds the full
    // path of the chosen or typed name. On cancel fileName() keeps what it held.
    virtual bool execute(QWidget* parent) = 0;

protected:
    void setChosenFileName(const QString& path) { m_fileName = path; }

private:
    QString m_filter;
    QString m_initialDir;
    QString m_fileName;
};

// Turns "description|pattern|..." into Qt's name filters ("description (pattern)"), keeping a
// description that already ends in its pattern as it is.
[[nodiscard]] QStringList toQtNameFilters(const QString& filter);

// The real dialog, QFileDialog.
class QtOpenFileDialog final : public OpenFileDialog {
public:
    bool execute(QWidget* parent) override;
};

}  // namespace tolvane
