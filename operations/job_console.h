// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace tolvane {

// The console window of one encoder job: its merged output, read-only. Closing it ends the job.
class JobConsole : public QWidget {
    Q_OBJECT

public:
    explicit JobConsole(const QString& caption, QWidget* parent = nullptr);

    void appendOutput(const QByteArray& bytes);

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_output;
};

}  // namespace tolvane
