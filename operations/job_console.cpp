// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/job_console.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tolvane {

// Shows a job's output in a read-only text field that fills a window, and reports the closing of
// that window through closeRequested. Qt::Window makes it a window of its own even with a parent.
JobConsole::JobConsole(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_output(new QPlainTextEdit(this)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("JobConsole"));
    m_output->setReadOnly(true);
    m_output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_output);
    resize(640, 320);
}

void JobConsole::appendOutput(const QByteArray& bytes) {
    // Text is inserted at the cursor, which a click by the user can have moved.
    m_output->moveCursor(QTextCursor::End);
    m_output->insertPlainText(QString::fromLocal8Bit(bytes));
}

void JobConsole::closeEvent(QCloseEvent* event) {
    // Directly connected slots run before the close is accepted.
    emit closeRequested();
    event->accept();
}

}  // namespace tolvane
