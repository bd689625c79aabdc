// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <fstream>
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

// One job as the encoding run starts it, reduced to its exit code.
int RunEncoderCommand(const std::vector<std::string>& argv) {
    return runEncoderJob(argv, QStringLiteral("エンコード中")).exitCode;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class FixedEncodingWindows final : public EncodingWindows {
public:
    void LoadDialogSettings() override {}
    void SaveDialogSettings() override {}
    bool showEncoderDialog() override { return true; }
    std::string outputDirectory() const override { return "/out/"; }
    std::string options() const override { return " -v 1"; }
    void setStatusText(const std::string&) override {}
};

}  // namespace

class OperationsUiTest : public QObject {
    Q_OBJECT

private:
    test::TempDir m_dir;
    std::string m_log;

private slots:
    void init() {
        m_log = m_dir.file("jobs.log");
        std::remove(m_log.c_str());
        std::remove((m_log + ".lock").c_str());
        qputenv("TOLVANE_FAKE_LOG", QByteArray::fromStdString(m_log));
        qputenv("TOLVANE_FAKE_EXIT", "0");
        qputenv("TOLVANE_FAKE_SLEEP_MS", "0");
    }

    void exportDialogLayout() {
        TExportDlg dialog;
        const auto* cancelBtn = dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
        const auto* progressBar1 = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        const auto* label2 = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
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
        const int code = RunEncoderCommand({"cscript.exe", "-input", "a \"quoted\" name.m2p"});
        QCOMPARE(code, 3);
        const std::string log = readAll(m_log);
        QVERIFY(log.find("\n-input\na \"quoted\" name.m2p\n") != std::string::npos);
    }

    void missingProgramStartsNothingAndStillDropsQueuedInput() {
        QLineEdit edit;
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
        QCOMPARE(RunEncoderCommand({"no-such-encoder-here"}), -1);
        QCoreApplication::processEvents();
        QCOMPARE(edit.text(), QString());
    }

    void aMissingEncoderIsNamedWithTheDirectoriesSearched() {
        const QtProcessRunner runner;
        runner.requireProgram("cscript.exe");  // the fake one beside the test program
        try {
            runner.requireProgram("no-such-encoder-here");
            QFAIL("no error");
        } catch (const IoError& error) {
            const std::string message = error.what();
            QCOMPARE(error.path(), std::string("no-such-encoder-here"));
            QVERIFY(message.find(QCoreApplication::applicationDirPath().toStdString()) !=
                    std::string::npos);
        }
    }

    void aFailedJobKeepsItsConsoleOpenUntilTheUserClosesIt() {
        const auto consoles = [] {
            QList<JobConsole*> shown;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* console = qobject_cast<JobConsole*>(widget);
                if (console && console->isVisible()) shown << console;
            }
            return shown;
        };
        QtProcessRunner runner;
        QCOMPARE(runner.run({"cscript.exe"}, "エンコード中: good_N1"), 0);
        QVERIFY(consoles().isEmpty());
        qputenv("TOLVANE_FAKE_EXIT", "3");
        QCOMPARE(runner.run({"cscript.exe"}, "エンコード中: bad_N2"), 3);
        QCOMPARE(consoles().size(), 1);
        QCOMPARE(consoles().front()->windowTitle(), QStringLiteral("エンコード中: bad_N2"));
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
        QTimer::singleShot(150, edit, [&] {
            QTest::keyClick(edit, Qt::Key_A);
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B,
                                                            Qt::NoModifier, QStringLiteral("b")));
        });
        QCOMPARE(RunEncoderCommand({"cscript.exe"}), 0);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(clicks.count(), 0);
        QTest::keyClick(edit, Qt::Key_C);  // input works again afterwards
        QCOMPARE(edit->text(), QStringLiteral("c"));
    }

    void closingTheConsoleEndsTheJob() {
        qputenv("TOLVANE_FAKE_SLEEP_MS", "20000");
        QTimer::singleShot(300, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<JobConsole*>(widget)) widget->close();
            }
        });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(RunEncoderCommand({"cscript.exe"}), -1);
        QVERIFY(timer.elapsed() < 10000);
    }

    void markedRowsRunOneJobAfterTheOtherInTheCurrentDirectory() {
        m_dir.write("cwd/N1/N1.m2p", "x");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_dir.file("cwd")));
        qputenv("TOLVANE_FAKE_SLEEP_MS", "100");
        RecordingGrid grid;
        grid.setRowCount(4);
        for (int row = 1; row < 4; ++row) {
            grid.setCell(0, row, "*");
            grid.setCell(9, row, "name" + std::to_string(row));
            grid.setCell(11, row, "N" + std::to_string(row) + "/N" + std::to_string(row) + ".m2p");
        }
        FixedEncodingWindows windows;
        QtProcessRunner runner;
        runEncoding(grid, windows, runner);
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

QTEST_MAIN(tolvane::OperationsUiTest)
#include "operations_ui_test.moc"
