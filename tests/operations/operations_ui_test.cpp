// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/recording_grid.h"
#include "operations/encoding_run.h"
#include "operations/job_console.h"
#include "operations/qt_process_runner.h"
#include "operations/t_export_dlg.h"
#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tolvane {

namespace {

// One job as the encoding run starts it, reduced to its exit code (-1 when nothing started or a
// signal ended it).
int RunEncoderCommand(const std::vector<std::string>& argv) {
    const JobResult result = runEncoderJob(argv, QStringLiteral("エンコード中")).result;
    // Exit codes of a process run from 0 to 255 here, so -1 cannot be mistaken for one.
    return result.started && result.exitedNormally ? result.exitCode : -1;
}

// Looks the console up among the application's top-level windows, because the tests need it while
// runEncoderJob has yet to return. Hidden consoles are skipped, so nullptr means that none is on
// screen, not that none exists.
JobConsole* shownConsole() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* console = qobject_cast<JobConsole*>(widget);
        if (console && console->isVisible()) return console;
    }
    return nullptr;
}

// Runs act on the job's console once it shows and, when pidFile is given, the job's child has
// started and written its pid there.
void duringTheJob(std::function<void(JobConsole&)> act, const std::string& pidFile = {}) {
    // The timer has no parent and outlives this call. It fires from the event loop that runs
    // during the job, so duringTheJob has to be called before the job is started.
    auto* poll = new QTimer;
    poll->setInterval(50);
    // The captures are copies because duringTheJob has long returned when the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), pidFile] {
        JobConsole* console = shownConsole();
        long pid = 0;
        // The file can exist before the pid is in it, so a number that reads successfully is the
        // condition, not the file's presence.
        if (!console || (!pidFile.empty() && !(std::ifstream(pidFile) >> pid))) return;
        // The timer is stopped before act runs, so that events handled inside act cannot trigger
        // it again. It is inside its own signal here, hence deleteLater and not delete.
        poll->deleteLater();
        poll->stop();
        act(*console);
    });
    poll->start();
}

// Whether the process whose pid is in pidFile has ended, reaped or not (a container's first
// process may leave it a zombie).
bool hasEnded(const std::string& pidFile) {
    std::ifstream in(pidFile);
    long pid = 0;
    // An unreadable pid counts as still running, so a child that never wrote its file makes
    // ended() time out instead of passing.
    if (!(in >> pid) || pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat entry under /proc means that the process is gone and reaped.
    if (!std::getline(stat, line)) return true;
    // The line reads pid, name in parentheses, state. The name may contain parentheses itself, so
    // the last one is sought and the state letter stands two places after it: in "71 (sleep) Z 1"
    // the parenthesis is at 9 and the Z at 11.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

// A signal takes a moment to end its process; a stop must have done so within 6 s.
bool ended(const std::string& pidFile) {
    QElapsedTimer clock;
    clock.start();
    while (!hasEnded(pidFile)) {
        if (clock.elapsed() > 6000) return false;
        // This sleep runs no events, so the processes must end without further help from this one.
        QTest::qSleep(20);
    }
    return true;
}

// A file that cannot be opened reads as an empty string, so a job that logged nothing fails the
// searches in its log.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Answers an encoding run without a user: the encoder dialog is accepted at once, the output
// directory and options are fixed, and status texts are dropped.
class FixedEncodingWindows final : public EncodingWindows {
public:
    void LoadDialogSettings() override {}
    void SaveDialogSettings() override {}
    bool showEncoderDialog() override { return true; }
    std::string outputDirectory() const override { return "/out/"; }
    // The leading blank must not turn into an empty argument; the job log is expected to show -v
    // and 1 as two arguments right after the setting.
    std::string options() const override { return " -v 1"; }
    void setStatusText(const std::string&) override {}
};

}  // namespace

// Runs the real dialog, console and process runner against the fake encoder, which is found under
// the name cscript.exe and steered through environment variables. QtTest runs each private slot as
// a test, apart from init, which it calls before each of them.
class OperationsUiTest : public QObject {
    Q_OBJECT

private:
    test::TempDir m_dir;
    std::string m_log;

private slots:
    void init() {
        m_log = m_dir.file("jobs.log");
        // The fake appends to its log and reports OVERLAP when the lock file exists. An encoder
        // ended by a signal leaves its lock behind, so both files must go or one test would spill
        // into the next.
        std::remove(m_log.c_str());
        std::remove((m_log + ".lock").c_str());
        qputenv("TOLVANE_FAKE_LOG", QByteArray::fromStdString(m_log));
        qputenv("TOLVANE_FAKE_EXIT", "0");
        qputenv("TOLVANE_FAKE_SLEEP_MS", "0");
        // These three are unset and not set to 0, because the fake acts on their mere presence.
        qunsetenv("TOLVANE_FAKE_PROGRESS");
        qunsetenv("TOLVANE_FAKE_CHILD");
        qunsetenv("TOLVANE_FAKE_IGNORE_TERM");
    }

    void exportDialogLayout() {
        TExportDlg dialog;
        const auto* cancelBtn = dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
        const auto* progressBar1 = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        const auto* label2 = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
        // A failed QVERIFY leaves the test at once, which keeps the lines below from using a null
        // pointer.
        QVERIFY(cancelBtn && progressBar1 && label2);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("エクスポート中"));
        QCOMPARE(dialog.size(), QSize(313, 116));
        QCOMPARE(cancelBtn->text(), QStringLiteral("キャンセル"));
        QCOMPARE(cancelBtn->geometry(), QRect(231, 84, 75, 25));
        QCOMPARE(progressBar1->geometry(), QRect(8, 56, 297, 16));
        QCOMPARE(progressBar1->maximum(), 100);
        QVERIFY(!progressBar1->accessibleName().isEmpty());
        QVERIFY(label2->alignment() & Qt::AlignRight);
        QVERIFY(!dialog.isModal());
    }

    // Each of the three ways has to raise the flag anew, hence the resets between them. Escape
    // leaves the dialog on screen, while close() hides it.
    void cancelButtonEscapeAndCloseSetTheFlag() {
        TExportDlg dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn")),
                          Qt::LeftButton);
        QVERIFY(dialog.cancelled());
        dialog.resetCancelled();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.cancelled());
        QVERIFY(dialog.isVisible());
        dialog.resetCancelled();
        dialog.close();
        QVERIFY(dialog.cancelled());
        QVERIFY(!dialog.isVisible());
    }

    void jobGetsItsArgumentsWholeAndItsExitCodeComesBack() {
        qputenv("TOLVANE_FAKE_EXIT", "3");
        // The quotes and blanks must arrive inside one argument, which the log shows as a single
        // line after -input.
        const int code = RunEncoderCommand({"cscript.exe", "-input", "a \"quoted\" name.m2p"});
        QCOMPARE(code, 3);
        const std::string log = readAll(m_log);
        QVERIFY(log.find("\n-input\na \"quoted\" name.m2p\n") != std::string::npos);
    }

    void missingProgramStartsNothingAndStillDropsQueuedInput() {
        QLineEdit edit;
        // The queued key would reach the edit at the next processEvents. It has to be discarded
        // although no job ran, or the text would read b.
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
        QCOMPARE(RunEncoderCommand({"no-such-encoder-here"}), -1);
        QCoreApplication::processEvents();
        QCOMPARE(edit.text(), QString());
    }

    void aMissingEncoderIsNamedWithTheDirectoriesSearched() {
        const QtProcessRunner runner;
        // A program that is found makes requireProgram return quietly; an exception here would
        // fail the test.
        runner.requireProgram("cscript.exe");  // the fake one beside the test program
        try {
            runner.requireProgram("no-such-encoder-here");
            QFAIL("no error");
        } catch (const IoError& error) {
            const std::string message = error.what();
            QCOMPARE(error.path(), std::string("no-such-encoder-here"));
            // The directory of the test program is among those searched, so the message has to
            // name it.
            QVERIFY(message.find(QCoreApplication::applicationDirPath().toStdString()) !=
                    std::string::npos);
        }
    }

    void aFailedJobKeepsItsConsoleOpenUntilTheUserClosesIt() {
        // Collects every visible console and not just the first, so the size tells one leftover
        // from several.
        const auto consoles = [] {
            QList<JobConsole*> shown;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* console = qobject_cast<JobConsole*>(widget);
                if (console && console->isVisible()) shown << console;
            }
            return shown;
        };
        QtProcessRunner runner;
        QCOMPARE(runner.run({"cscript.exe"}, "エンコード中: good_N1").exitCode, 0);
        QVERIFY(consoles().isEmpty());
        qputenv("TOLVANE_FAKE_EXIT", "3");
        QCOMPARE(runner.run({"cscript.exe"}, "エンコード中: bad_N2").exitCode, 3);
        QCOMPARE(consoles().size(), 1);
        QCOMPARE(consoles().front()->windowTitle(), QStringLiteral("エンコード中: bad_N2"));
        // Besides testing the close, this clears the screen for later tests: shownConsole would
        // otherwise find this finished console instead of theirs.
        consoles().front()->close();
        QVERIFY(consoles().isEmpty());
    }

    void inputDuringAJobHasNoEffectThenOrAfter() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("go"), &window);
        button->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QSignalSpy clicks(button, &QPushButton::clicked);
        qputenv("TOLVANE_FAKE_SLEEP_MS", "600");
        // At 150 ms the job, which sleeps for 600 ms, is still running. The first key and the
        // click are sent directly and the second key is queued, so both ways of delivery are
        // covered.
        QTimer::singleShot(150, edit, [&] {
            QTest::keyClick(edit, Qt::Key_A);
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B,
                                                            Qt::NoModifier, QStringLiteral("b")));
        });
        QCOMPARE(RunEncoderCommand({"cscript.exe"}), 0);
        // Input that was only held back during the job would arrive here and show up in the text.
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(clicks.count(), 0);
        QTest::keyClick(edit, Qt::Key_C);  // input works again afterwards
        QCOMPARE(edit->text(), QStringLiteral("c"));
    }

    // Each way of stopping ends the encoder and the child it started, and says what was asked.
    void closingTheConsoleOrAStopButtonEndsTheJobWithItsChildren() {
        // The name labels a failed check, and rest tells whether that way of stopping also gives
        // up the remaining jobs; only the last case does.
        const struct {
            const char* name;
            std::function<void(JobConsole&)> stop;
            bool rest;
        } cases[] = {
            {"close", [](JobConsole& console) { console.close(); }, false},
            {"このジョブを中止",
             [](JobConsole& console) {
                 console.findChild<QPushButton*>(QStringLiteral("StopJob"))->click();
             },
             false},
            // By keyboard: the output has the focus; Tab twice, then the space bar.
            {"残りをすべて中止",
             [](JobConsole& console) {
                 // The focus widget is asked for again before each key because Tab moves the
                 // focus.
                 QTest::keyClick(console.focusWidget(), Qt::Key_Tab);
                 QTest::keyClick(console.focusWidget(), Qt::Key_Tab);
                 QTest::keyClick(console.focusWidget(), Qt::Key_Space);
             },
             true},
        };
        // The encoder would sleep for 20 s and its child for 60 s, far longer than the 6 s that
        // ended() waits, so a child found ended did not simply run out.
        qputenv("TOLVANE_FAKE_SLEEP_MS", "20000");
        for (const auto& c : cases) {
            const std::string childFile = m_dir.file("child.pid");
            // A pid file left by the previous case would let duringTheJob act before the new child
            // has started.
            std::remove(childFile.c_str());
            qputenv("TOLVANE_FAKE_CHILD", QByteArray::fromStdString(childFile));
            duringTheJob(c.stop, childFile);
            const JobResult result =
                runEncoderJob({"cscript.exe"}, QStringLiteral("エンコード中")).result;
            QVERIFY2(result.stopAsked, c.name);
            QCOMPARE(result.stopRest, c.rest);
            QCOMPARE(jobEnd(result), JobEnd::Stopped);
            QVERIFY2(ended(childFile), c.name);
            // A stopped job takes its console with it, unlike a failed one, whose console stays
            // open.
            QCOMPARE(shownConsole(), nullptr);
        }
    }

    // An encoder deaf to SIGTERM, with a child as deaf, is killed with its group after the grace.
    void anEncoderThatIgnoresTheStopIsKilledWithItsGroup() {
        // The fake ignores SIGTERM before it forks, and an ignored signal stays ignored across
        // exec, which is why the sleeping child is deaf too.
        qputenv("TOLVANE_FAKE_SLEEP_MS", "60000");
        qputenv("TOLVANE_FAKE_IGNORE_TERM", "1");
        const std::string childFile = m_dir.file("deaf-child.pid");
        qputenv("TOLVANE_FAKE_CHILD", QByteArray::fromStdString(childFile));
        duringTheJob([](JobConsole& console) { console.close(); });
        const JobResult result =
            runEncoderJob({"cscript.exe"}, QStringLiteral("エンコード中")).result;
        // Sleeping out its time would be a normal exit, so an abnormal one shows that the encoder
        // was killed.
        QVERIFY(result.started && !result.exitedNormally);
        QCOMPARE(jobEnd(result), JobEnd::Stopped);
        QVERIFY(ended(childFile));
    }

    // The child of an encoder that ended on its own goes with it.
    void aChildLeftBehindEndsWithTheJob() {
        const std::string childFile = m_dir.file("left-child.pid");
        qputenv("TOLVANE_FAKE_CHILD", QByteArray::fromStdString(childFile));
        // The encoder ends at once with 0, while its child would sleep on for a minute.
        QCOMPARE(RunEncoderCommand({"cscript.exe"}), 0);
        QVERIFY(ended(childFile));
    }

    void theConsoleShowsWhereTheJobIsAndFitsTheScreen() {
        // At 25% three times the elapsed time is left, so the line reads 3 s after 1 s and 6 s
        // after 2 s. Sleeping for 2.5 s leaves room to see one of these.
        qputenv("TOLVANE_FAKE_SLEEP_MS", "2500");
        qputenv("TOLVANE_FAKE_PROGRESS", "25");
        // The line counts the seconds, so it is read until a whole second has passed.
        const QRegularExpression line(QStringLiteral("^経過 0:0[1-9]  残り 0:0\\d  \\(25%\\)$"));
        QString progress;
        QString output;
        QRect place;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            JobConsole* console = shownConsole();
            // Once the line matches, the samples are kept as they are. They are copies because the
            // console is gone when the job has succeeded and the checks run.
            if (!console || line.match(progress).hasMatch()) return;
            progress = console->progressText();
            output = console->findChild<QPlainTextEdit*>()->toPlainText();
            place = console->frameGeometry();
        });
        poll.start();
        QCOMPARE(RunEncoderCommand({"cscript.exe"}), 0);
        QVERIFY2(line.match(progress).hasMatch(), qPrintable(progress));
        QVERIFY(output.contains(QStringLiteral("encoding with")));
        // The percentage line must feed the progress display and not appear among the output.
        QVERIFY(!output.contains(QStringLiteral("25%")));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(place));
    }

    void markedRowsRunOneJobAfterTheOtherInTheCurrentDirectory() {
        // Only the first recording gets a file, so its job logs that the input exists and the
        // second logs 0; a missing input does not keep the jobs after it from running.
        m_dir.write("cwd/N1/N1.m2p", "x");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_dir.file("cwd")));
        // Each job holds the lock file for 100 ms, long enough for a second one started too early
        // to log OVERLAP.
        qputenv("TOLVANE_FAKE_SLEEP_MS", "100");
        RecordingGrid grid;
        grid.setRowCount(4);
        // Rows count from 1. Column 0 takes the mark, column 9 the output name and column 11 the
        // segment path, here relative, so it resolves only if the job runs in the current
        // directory.
        for (int row = 1; row < 4; ++row) {
            grid.setCell(0, row, "*");
            grid.setCell(9, row, "name" + std::to_string(row));
            grid.setCell(11, row, "N" + std::to_string(row) + "/N" + std::to_string(row) + ".m2p");
        }
        FixedEncodingWindows windows;
        QtProcessRunner runner;
        static_cast<void>(runEncoding(grid, windows, runner));
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests in the wrong directory.
        QDir::setCurrent(previous);
        const std::string log = readAll(m_log);
        QVERIFY(log.find("OVERLAP") == std::string::npos);
        QVERIFY(log.find("-input\nN1/N1.m2p\n-output\n/out/name1\n-a_setting\n64_44_2\n-v\n1\n"
                         "input exists: 1\n\n") != std::string::npos);
        const std::size_t second = log.find("/out/name2");
        const std::size_t third = log.find("/out/name3");
        QVERIFY(second != std::string::npos && third != std::string::npos && second < third);
        QVERIFY(log.find("N2/N2.m2p\n-output\n/out/name2\n-a_setting\n64_44_2\n-v\n1\n"
                         "input exists: 0\n") != std::string::npos);
    }
};

}  // namespace tolvane

// QTEST_MAIN supplies main with a QApplication. The class uses Q_OBJECT in a source file, so its
// generated moc code has to be included after it.
QTEST_MAIN(tolvane::OperationsUiTest)
#include "operations_ui_test.moc"
