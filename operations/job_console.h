// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "operations/job_progress.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

// The console window of one encoder job: a line with its elapsed time and time left, its merged
// output read-only, and two stop buttons. Closing it asks to end the job, as "このジョブを中止"
// does; "残りをすべて中止" asks that no further job start as well. It opens centred in the
// screen's available area, at a size that fits there.
class JobConsole : public QWidget {
    Q_OBJECT

public:
    explicit JobConsole(const QString& caption, QWidget* parent = nullptr);

    // Starts the elapsed time.
    void jobStarted();
    // Takes the next piece of the job's output; its percentages go to the progress line.
    void appendOutput(const QByteArray& bytes);
    // Shows what is left of the output and stops the clock; the stop buttons are done with.
    void jobEnded();
    // Says that the job is being ended, while it still runs.
    void showStopping();

    [[nodiscard]] QString progressText() const;

signals:
    // rest: no further job of the run is to start.
    void stopRequested(bool rest);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showText(const std::string& text);
    void showProgress();
    void placeOnScreen();

    QLabel* m_progress;
    QPlainTextEdit* m_output;
    QPushButton* m_stopJob;
    QPushButton* m_stopRest;
    JobProgress m_reader;
    QElapsedTimer m_clock;
    QTimer m_tick;
    bool m_running = false;
};

}  // namespace tolvane
