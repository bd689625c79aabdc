// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/job_console.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui_support/japanese_fonts.h"
#include "ui_support/qt_text.h"

namespace tolvane {

namespace {

QPushButton* stopButton(const QString& text, const QString& description, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setAccessibleDescription(description);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The child widgets get this window as parent, which deletes them with it. The clock is not
// started here, so the first progress line reads 0:00 with the time left still being worked out.
JobConsole::JobConsole(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_progress(new QLabel(this)),
      m_output(new QPlainTextEdit(this)),
      m_stopJob(stopButton(QStringLiteral("このジョブを中止"),
                           QStringLiteral("このエンコードを止め、次の番組に進みます"), this)),
      m_stopRest(stopButton(QStringLiteral("残りをすべて中止"),
                            QStringLiteral("このエンコードを止め、残りの番組も始めません"), this)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("JobConsole"));
    setFont(windowFont());
    m_progress->setObjectName(QStringLiteral("JobProgress"));
    m_progress->setAccessibleDescription(QStringLiteral("エンコードの経過時間と残り時間"));
    m_output->setObjectName(QStringLiteral("JobOutput"));
    m_output->setAccessibleName(QStringLiteral("エンコーダーの出力"));
    m_output->setReadOnly(true);
    m_output->setTabChangesFocus(true);
    m_output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_stopJob->setObjectName(QStringLiteral("StopJob"));
    m_stopRest->setObjectName(QStringLiteral("StopRest"));
    // The buttons only ask: whoever receives stopRequested has to end the job. Their enabled state
    // changes in showStopping and jobEnded, not on the click.
    connect(m_stopJob, &QPushButton::clicked, this, [this] { emit stopRequested(false); });
    connect(m_stopRest, &QPushButton::clicked, this, [this] { emit stopRequested(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stopJob);
    buttons->addWidget(m_stopRest);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_output, 1);
    layout->addLayout(buttons);
    setTabOrder(m_output, m_stopJob);
    setTabOrder(m_stopJob, m_stopRest);
    // Once a second the line is redrawn, so that the elapsed time moves on while the encoder
    // prints nothing.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &JobConsole::showProgress);
    showProgress();
    placeOnScreen();
}

// A fixed size would reach past the bottom of a small screen.
void JobConsole::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        resize(640, 360);
        return;
    }
    // The available geometry leaves out areas such as task bars. With 600 x 400 available the
    // window becomes 552 x 320; with 1920 x 1040 it keeps 640 x 360.
    const QRect available = screen->availableGeometry();
    // Room for a window manager's frame around the client area.
    const QSize size(std::min(640, available.width() - 48), std::min(360, available.height() - 80));
    // The lower bound of 200 x 120 also catches a zero or negative size, which the subtraction
    // gives on a tiny screen.
    QRect place(QPoint(), size.expandedTo(QSize(200, 120)));
    place.moveCenter(available.center());
    setGeometry(place);
}

// The clock must run before showProgress, which counts an invalid clock as 0 seconds.
void JobConsole::jobStarted() {
    m_running = true;
    m_clock.start();
    m_tick.start();
    // Not a stop button: a key meant for another window must not end the job.
    m_output->setFocus();
    showProgress();
}

// The reader holds back an unfinished line, so a multi-byte character split between two pieces is
// whole again before showText decodes it. Percentage lines come back as no text and show up only
// in the progress line.
void JobConsole::appendOutput(const QByteArray& bytes) {
    showText(
        m_reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    showProgress();
}

// The last line may have no line end and would stay in the reader without finish(). It can also be
// a percentage, so the progress line is redrawn after it.
void JobConsole::jobEnded() {
    showText(m_reader.finish());
    showProgress();
    m_running = false;
    m_tick.stop();
    m_stopJob->setEnabled(false);
    m_stopRest->setEnabled(false);
}

// "残りをすべて中止" stays enabled, so the user can still extend the stop to the whole run. The disabled
// first button doubles as the state from which showProgress tells that the job is being stopped.
void JobConsole::showStopping() {
    m_stopJob->setEnabled(false);
    showProgress();
}

QString JobConsole::progressText() const {
    return m_progress->text();
}

void JobConsole::showText(const std::string& text) {
    if (text.empty()) return;
    // The user may have clicked elsewhere in the output, and insertPlainText writes at the cursor.
    // It adds no line break of its own; the text brings its own.
    m_output->moveCursor(QTextCursor::End);
    m_output->insertPlainText(
        QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

void JobConsole::showProgress() {
    const qint64 seconds = m_clock.isValid() ? m_clock.elapsed() / 1000 : 0;
    QString text = toQt(progressLine(seconds, m_reader.percent()));
    if (m_running && !m_stopJob->isEnabled()) text += QStringLiteral("  中止しています…");
    m_progress->setText(text);
}

// The window closes in either case; while a job runs, the request goes out first and covers this
// job only.
void JobConsole::closeEvent(QCloseEvent* event) {
    if (m_running) emit stopRequested(false);
    event->accept();
}

}  // namespace tolvane
