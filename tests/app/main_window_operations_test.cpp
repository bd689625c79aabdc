// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/t_main_window.h"
#include "catalogue/recording_grid_view.h"
#include "encoder_settings/t_enc_option_dlg.h"
#include "operations/encoder_command.h"
#include "operations/process_runner.h"
#include "operations/t_export_dlg.h"
#include "tests/support_ui/window_fixture.h"
#include "ui_support/qt_text.h"

namespace tolvane::test {

namespace {

// A file that cannot be opened reads as an empty string, so a check against expected content also
// fails when the file is missing.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Counts the direct entries only, and throws if the directory does not exist.
std::size_t entryCount(const std::string& dir) {
    const std::filesystem::directory_iterator entries(dir);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Records each job's arguments and the status line the job starts under.
class RecordingRunner final : public ProcessRunner {
public:
    // Takes the pointer by reference because the runner is made before the window. The pointer is
    // still null at that moment and is set by makeWindows, well before the first job.
    explicit RecordingRunner(const TMainWindow*& window) : m_window(window) {}

    JobResult run(const std::vector<std::string>& argv, const std::string&) override {
        jobs.push_back(argv);
        statuses.push_back(fromQt(m_window->statusText()));
        const QCursor* cursor = QApplication::overrideCursor();
        busy.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        // The current job is already in jobs, so job 1 takes results[0]. With no results given,
        // every job ends with exit code 0.
        if (jobs.size() <= results.size()) return results[jobs.size() - 1];
        return {.started = true, .exitedNormally = true, .exitCode = 0};
    }

    // How each job ends, by its place in the run; encoded beyond.
    std::vector<JobResult> results;
    std::vector<std::vector<std::string>> jobs;
    std::vector<std::string> statuses;
    // Whether the busy cursor showed during each job.
    std::vector<bool> busy;

private:
    const TMainWindow*& m_window;
};

// Notes when the export dialog shows and hides and the main window changes its enabled state.
class WindowEvents final : public QObject {
public:
    WindowEvents(QWidget& window, QWidget& dialog) : m_window(window), m_dialog(dialog) {
        // Both widgets report to the one filter, so the log keeps the order of events across the
        // two windows.
        window.installEventFilter(this);
        dialog.installEventFilter(this);
    }

    std::vector<std::string> log;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::Show) log.emplace_back("dialog shown");
        if (watched == &m_dialog && event->type() == QEvent::Hide)
            log.emplace_back("dialog hidden");
        // Qt sends this event after the state has changed, so isEnabled() already gives the new
        // state.
        if (watched == &m_window && event->type() == QEvent::EnabledChange) {
            log.emplace_back(m_window.isEnabled() ? "window enabled" : "window disabled");
        }
        // False lets the event go on to its window; the filter only watches and must not alter the
        // behaviour under test.
        return false;
    }

private:
    QWidget& m_window;
    QWidget& m_dialog;
};

}  // namespace

// Drives the real main window through its buttons and actions, with scripted file dialogs, message
// boxes and encoder runs. A click or trigger returns only when the operation is over, so answers
// are queued before it, and looks at the running state are taken by timers that fire while the
// operation lets events through. Qt Test calls init() before and cleanup() after each test slot.
class MainWindowOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportWithThePickerCancelled();
    void exportWithNoRowMarked();
    void exportOfOneMarkedRecording();
    void exportWithAFailingWrite();
    void exportIgnoresACloseRequestToTheMainWindow();
    void exportEndsShowingItsLastCopyStep();
    void exportCancelledShowsTheLastStepCopied();
    void exportShowsCaptionAndBarOfOneStep();

    void editedCellsSteerNoPathOutOfThePickedDirectory();

    void deletionCancelled();
    void deletionOfTwoMarkedRecordingsReloads();
    void deletionWithoutIndexDirKeepsTheMarks();

    void encodingRunsOneJobPerStarRow();
    void encodingCancelledEmptiesTheStatusLine();
    void encodingWithoutOutputDirectoryRunsNothing();
    void encodingWithAFaultySettingsFile();
    void encodingWithTheRealRunner();
    void afterARunOnlyTheEncodedRecordingsAreLeftForDeletion();

private:
    // Writes the recording <name> into the folder rec/ with the given segments.
    std::string addRecording(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& segments);
    // Without a runner the window keeps the one among the fixture's services.
    void makeWindows(ProcessRunner* runner = nullptr);
    // Queues one answer for the directory picker, nullopt for a cancel. It must be called before
    // the operation starts, once for each picker expected.
    void pick(const std::optional<std::string>& dir);
    void markRows(const std::vector<std::string>& marks);
    // Closes the encoder settings dialog with OK or Cancel once it is shown.
    void answerEncoderDialog(bool ok);
    void writeDialogSettings(const std::string& exDir);
    // Lists one recording of the given segment bytes whose size column says sizeText, marks it
    // and answers the picker with the output directory.
    std::string prepareOneExport(std::size_t bytes, const std::string& sizeText);
    // What the dialog and the caption showed last: "<label2> | <bar> | <caption's end>".
    [[nodiscard]] QString lastShown(const QStringList& captions) const;

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TMainWindow> m_window;
    // The same window as m_window, kept as a plain pointer because RecordingRunner holds a
    // reference to a pointer of exactly this type.
    const TMainWindow* m_windowSeen = nullptr;
    std::string m_recDir;
    std::string m_outDir;
    // Stays false when the dialog never comes up, which is how a test tells a refused start from
    // an answered dialog.
    bool m_encoderDialogShown = false;
};

void MainWindowOperationsTest::init() {
    m_fixture = std::make_unique<WindowFixture>();
    // The slash is added here because the tests build paths by joining file names directly to
    // these strings.
    m_recDir = m_fixture->dir.makeFolder("rec") + "/";
    m_outDir = m_fixture->dir.makeFolder("out") + "/";
    m_encoderDialogShown = false;
}

void MainWindowOperationsTest::cleanup() {
    // The window goes first, since it was built on services that belong to the fixture.
    m_window.reset();
    m_fixture.reset();
}

std::string MainWindowOperationsTest::addRecording(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& segments) {
    // The title takes what follows the first 14 characters of the name: "200501010000001" gives
    // "番組1". A name shorter than 14 characters would throw.
    const std::string path =
        m_fixture->addIndexFile(name, "番組" + name.substr(14), m_fixture->dir.file("rec"));
    // A segment's name may hold a subfolder, as in "sub/200501010000002_1.m2p". The result is the
    // path of the index file, not of the segment folder.
    for (const auto& [file, content] : segments)
        m_fixture->dir.write("rec/" + name + "/" + file, content);
    return path;
}

void MainWindowOperationsTest::makeWindows(ProcessRunner* runner) {
    MainWindowServices services = m_fixture->services();
    if (runner) services.runner = runner;
    m_window = std::make_unique<TMainWindow>(services);
    // From here on a runner made earlier can read the status line through its reference.
    m_windowSeen = m_window.get();
}

void MainWindowOperationsTest::pick(const std::optional<std::string>& dir) {
    m_fixture->dialog.answers.push_back(dir ? std::optional(toQt(*dir)) : std::nullopt);
}

void MainWindowOperationsTest::markRows(const std::vector<std::string>& marks) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Mark i goes to grid row i + 1, as row 0 is the heading: {"", "*"} marks row 2 only.
        // Column 0 holds the marks.
        m_window->grid().setCell(0, static_cast<int>(i) + 1, marks[i]);
    }
}

void MainWindowOperationsTest::answerEncoderDialog(bool ok) {
    // Call this before the click that opens the dialog. The timer fires once the dialog's event
    // loop runs and closes it from inside; without that the click would never return. With the
    // dialog as context, a timer that never got to fire is dropped when the dialog is destroyed.
    QTimer::singleShot(0, m_window->EncOptionDlg, [this, ok] {
        m_encoderDialogShown = m_window->EncOptionDlg->isVisible();
        if (ok) {
            m_window->EncOptionDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        } else {
            m_window->EncOptionDlg->reject();
        }
    });
}

void MainWindowOperationsTest::writeDialogSettings(const std::string& exDir) {
    // Four lines with CRLF ends: the output directory for the encoder and three whole numbers.
    m_fixture->dir.write("pelmoDlg.env", exDir + "\r\n10\r\n20\r\n0\r\n");
}

void MainWindowOperationsTest::exportWithThePickerCancelled() {
    makeWindows();
    m_window->state().LastExportDir = m_outDir;
    WindowEvents events(*m_window, *m_window->ExportDlg);
    pick(std::nullopt);

    m_window->ButtonExport->click();

    QCOMPARE(m_fixture->dialog.runs.size(), std::size_t{1});
    QCOMPARE(m_fixture->dialog.runs.front().initialDir, toQt(m_outDir));
    // The dialog shows before the main window is disabled and hides before it is enabled again,
    // with the picker answered in between.
    QCOMPARE(events.log, (std::vector<std::string>{"dialog shown", "window disabled",
                                                   "dialog hidden", "window enabled"}));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tolvane"));
    // A cancel keeps the remembered directory, and the check below shows that no settings file is
    // written for it.
    QCOMPARE(m_window->state().LastExportDir, m_outDir);
    QVERIFY(!exists(m_fixture->dir.file("pelmo.env")));
    QVERIFY(m_fixture->boxes.errors.isEmpty());
}

void MainWindowOperationsTest::exportWithNoRowMarked() {
    addRecording("200501010000001", {{"200501010000001.m2p", "abc"}});
    makeWindows();
    m_window->reload(m_recDir);
    pick(m_outDir);

    // Nothing is marked, so nothing is copied, but the picked directory is still remembered and
    // saved.
    m_window->ActionExport->trigger();

    QCOMPARE(m_window->state().LastExportDir, m_outDir);
    const auto lines = WindowFixture::fileLines(m_fixture->dir.file("pelmo.env"));
    // The size is checked before the second line is read, which holds the export directory.
    QCOMPARE(lines.size(), std::size_t{18});
    QCOMPARE(lines[1], m_outDir);
    QCOMPARE(entryCount(m_outDir), std::size_t{0});
    QVERIFY(m_window->isEnabled());
}

void MainWindowOperationsTest::exportOfOneMarkedRecording() {
    addRecording("200501010000001",
                 {{"200501010000001.m2p", "first"}, {"200501010000001_1.m2p", "second"}});
    addRecording("200501010000002", {{"200501010000002.m2p", "unmarked"}});
    makeWindows();
    m_window->reload(m_recDir);
    // The list is newest first, so row 2 is recording 200501010000001, the one with two segments.
    markRows({"", "*"});
    // Column 9 is the export name, which becomes the file name in the picked directory once ".m2p"
    // is added.
    const std::string exportName = m_window->grid().cell(9, 2);
    pick(m_outDir);
    // Looks at the windows in the first copy step, where the export lets events through.
    bool dialogUsable = false;
    QString captionDuring;
    bool windowEnabledDuring = true;
    // Set before the trigger, it fires at the first event pass within the export. The inner timer
    // is only queued then, so it runs at a later pass, when the caption has its percentage.
    QTimer::singleShot(0, m_window->ExportDlg, [&] {
        const auto* cancelBtn =
            m_window->ExportDlg->findChild<QPushButton*>(QStringLiteral("CancelBtn"));
        dialogUsable = m_window->ExportDlg->isVisible() && cancelBtn && cancelBtn->isEnabled();
        windowEnabledDuring = m_window->isEnabled();
        // The caption shows the percentage from the first step's end on.
        QTimer::singleShot(0, m_window->ExportDlg,
                           [&] { captionDuring = m_window->windowTitle(); });
    });

    m_window->ActionExport->trigger();

    QVERIFY(m_fixture->boxes.errors.isEmpty());
    // Both segments end up in one file, in order: "first" and "second" give "firstsecond". The
    // entry count below shows that nothing else was written, the unmarked recording included.
    QCOMPARE(readAll(m_outDir + exportName + ".m2p"), std::string("firstsecond"));
    QCOMPARE(entryCount(m_outDir), std::size_t{1});
    QVERIFY(dialogUsable);
    QVERIFY(!windowEnabledDuring);
    QVERIFY2(captionDuring.startsWith(QStringLiteral("Tolvane - エクスポート中 ")) &&
                 captionDuring.endsWith(QStringLiteral("%完了")),
             qPrintable(captionDuring));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tolvane"));
    QVERIFY(m_window->isEnabled());
    QVERIFY(!m_window->ExportDlg->isVisible());
    QCOMPARE(m_window->statusText(), toQt(m_outDir + exportName));
    QCOMPARE(m_window->state().LastExportDir, m_outDir);
}

void MainWindowOperationsTest::exportWithAFailingWrite() {
    addRecording("200501010000001", {{"200501010000001.m2p", "first"}});
    makeWindows();
    m_window->reload(m_recDir);
    m_window->state().LastExportDir = "/before/";
    markRows({"*"});
    pick(m_outDir);
    // Fails from the first write on, so not one byte of the export gets through.
    m_fixture->files.failWritesAfter(0);
    std::vector<std::string> atTheBox;
    // Taken while the box is up: by then the caption must be back, the main window enabled and the
    // dialog hidden, or the user would face the error over a locked window.
    m_fixture->boxes.onError = [&] {
        atTheBox = {fromQt(m_window->windowTitle()), m_window->isEnabled() ? "enabled" : "disabled",
                    m_window->ExportDlg->isVisible() ? "dialog shown" : "dialog hidden"};
    };

    m_window->ButtonExport->click();

    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("No space left on device")));
    QCOMPARE(atTheBox, (std::vector<std::string>{"Tolvane", "enabled", "dialog hidden"}));
    // Unlike a run with nothing marked, a failed one neither remembers nor saves the picked
    // directory.
    QCOMPARE(m_window->state().LastExportDir, std::string("/before/"));
    QVERIFY(!exists(m_fixture->dir.file("pelmo.env")));
}

// A disabled window still gets the window manager's close request; during an export only the
// progress dialog may act on input.
void MainWindowOperationsTest::exportIgnoresACloseRequestToTheMainWindow() {
    addRecording("200501010000001", {{"200501010000001.m2p", "first"}});
    makeWindows();
    m_window->show();
    // The close request below goes to the native window, which exists only once the window has
    // been shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->reload(m_recDir);
    markRows({"*"});
    const std::string exportName = m_window->grid().cell(9, 1);
    pick(m_outDir);
    bool closedDuring = false;
    connect(m_window.get(), &TMainWindow::closed, this, [&] { closedDuring = true; });
    // Sent to the window handle and not to the widget, since that is where a request from the
    // window manager arrives. The timer puts it in the middle of the export.
    QTimer::singleShot(0, m_window->ExportDlg, [&] {
        QCloseEvent request;
        QCoreApplication::sendEvent(m_window->windowHandle(), &request);
    });

    m_window->ActionExport->trigger();

    QVERIFY(!closedDuring);
    QVERIFY(m_window->isVisible());
    // The whole content is there, so the request did not cut the export short either.
    QCOMPARE(readAll(m_outDir + exportName + ".m2p"), std::string("first"));
    // Once the export is over the window closes as before.
    m_window->close();
    // Shows that the signal does get through when no export runs; otherwise the check for no close
    // during the export would prove nothing.
    QVERIFY(closedDuring);
}

std::string MainWindowOperationsTest::prepareOneExport(std::size_t bytes,
                                                       const std::string& sizeText) {
    addRecording("200501010000001", {{"200501010000001.m2p", std::string(bytes, 's')}});
    makeWindows();
    m_window->reload(m_recDir);
    markRows({"*"});
    // The progress total is taken from this cell's text and not from the bytes on disk, so a test
    // can choose the percentage it expects. It has to be set after the reload, which fills the
    // cell.
    m_window->grid().setCell(7, 1, sizeText);
    pick(m_outDir);
    // Column 9 of the only row, for building the path of the exported file.
    return m_window->grid().cell(9, 1);
}

QString MainWindowOperationsTest::lastShown(const QStringList& captions) const {
    // No captions at all give an empty last part, so the comparison fails with readable text and
    // no out-of-range access.
    const QString caption = captions.isEmpty() ? QString() : captions.last();
    return m_window->ExportDlg->findChild<QLabel*>(QStringLiteral("Label2"))->text() +
           QStringLiteral(" | ") +
           QString::number(
               m_window->ExportDlg->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))
                   ->value()) +
           QStringLiteral(" | ") + caption.section(QLatin1Char(' '), -1);
}

// 3,145,729 bytes copy in eight steps, 3 MiB and a half counted by the last, which the throttle
// would otherwise hold back: the size column's 10 MB makes that 35 %.
void MainWindowOperationsTest::exportEndsShowingItsLastCopyStep() {
    // 3,145,729 is 6 × 524,288 + 1, so the last byte needs a block of its own after six full ones.
    const std::string exportName = prepareOneExport(3145729, "10 MB");
    QStringList captions;
    // Connected before the trigger, so the list holds every caption in order, the restored one
    // included.
    connect(m_window.get(), &QWidget::windowTitleChanged, this,
            [&](const QString& title) { captions.append(title); });

    m_window->ActionExport->trigger();

    QVERIFY(m_fixture->boxes.errors.isEmpty());
    QCOMPARE(std::filesystem::file_size(m_outDir + exportName + ".m2p"), std::uintmax_t{3145729});
    // The remembered caption comes back at the run's end; the one before it was the last step's.
    QCOMPARE(captions.takeLast(), QStringLiteral("Tolvane"));
    // takeLast() above has removed the restored caption, so the last one left belongs to the final
    // step. 3.5 of 10 MB is 35 %, while the label shows whole megabytes only, hence 3MB.
    QCOMPARE(lastShown(captions), QStringLiteral("3MB / 10 MB | 35 | 35%完了"));
}

// A cancel handled in the second step: that step still copies its block, and its values stay.
void MainWindowOperationsTest::exportCancelledShowsTheLastStepCopied() {
    const std::string exportName = prepareOneExport(3145729, "10 MB");
    QStringList captions;
    connect(m_window.get(), &QWidget::windowTitleChanged, this,
            [&](const QString& title) { captions.append(title); });
    // The outer timer fires in the first step and queues the inner one, which therefore clicks
    // Cancel in the second step.
    QTimer::singleShot(0, m_window->ExportDlg, [&] {
        QTimer::singleShot(0, m_window->ExportDlg, [&] {
            m_window->ExportDlg->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
    });

    m_window->ActionExport->trigger();

    // Two blocks of 524,288 bytes are 1,048,576. The partly written file stays in place after the
    // cancel.
    QCOMPARE(std::filesystem::file_size(m_outDir + exportName + ".m2p"), std::uintmax_t{1048576});
    QCOMPARE(captions.takeLast(), QStringLiteral("Tolvane"));
    // The step shows what was counted before its own block: 0.5 of 10 MB is 5 %, and in whole
    // megabytes that reads 0MB.
    QCOMPARE(lastShown(captions), QStringLiteral("0MB / 10 MB | 5 | 5%完了"));
}

// Looks at the windows at every event pass of a long export of two recordings: the caption's
// percentage is always the bar's.
void MainWindowOperationsTest::exportShowsCaptionAndBarOfOneStep() {
    // 50,331,648 bytes, or 96 blocks of 512 KiB. Two such recordings give about 192 steps, enough
    // for the sample count asked for below.
    const std::string segment(48U << 20, 'l');
    addRecording("200501010000001", {{"200501010000001.m2p", segment}});
    addRecording("200501010000002", {{"200501010000002.m2p", segment}});
    makeWindows();
    m_window->reload(m_recDir);
    markRows({"*", "*"});
    m_window->grid().setCell(7, 1, "48 MB");
    // Smaller than the real 48 MB, so the bytes copied run past the stated sizes and the two
    // displays are compared there as well.
    m_window->grid().setCell(7, 2, "30 MB");
    pick(m_outDir);
    int samples = 0;
    QStringList disagreements;
    // With an interval of 0 it fires whenever the export lets events through, so it samples the
    // windows without a clock of its own.
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        const QString caption = m_window->windowTitle();
        // Skips the passes before the first percentage appears, when the caption has nothing to
        // compare.
        if (!caption.endsWith(QStringLiteral("%完了"))) return;
        ++samples;
        // Removes the three characters of "%完了": "35%完了" becomes "35", the form in which the bar's
        // value is printed.
        const QString percent = caption.section(QLatin1Char(' '), -1).chopped(3);
        const QString bar = QString::number(
            m_window->ExportDlg->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value());
        if (percent != bar) disagreements.append(caption + QStringLiteral(" / bar ") + bar);
    });
    sampler.start(0);

    m_window->ActionExport->trigger();

    sampler.stop();
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    // Without a lower bound the test would also pass if the sampler had never run.
    QVERIFY2(samples > 100, qPrintable(QString::number(samples)));
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QStringLiteral("; "))));
}

// The path cells cannot be edited in place; an export name can, and one that would leave the
// picked directory is refused for its recording, the run going on and naming it at the end.
void MainWindowOperationsTest::editedCellsSteerNoPathOutOfThePickedDirectory() {
    addRecording("200501010000001", {{"200501010000001.m2p", "first"}});
    addRecording("200501010000002", {{"200501010000002.m2p", "second"}});
    makeWindows();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->reload(m_recDir);
    RecordingGridView& view = *m_window->StringGrid1;
    // Edits a cell the way a user does, with F2, the text and Return, and gives false when no
    // editor opens. The model has no heading row, so grid row 1 is model row 0.
    const auto typeInto = [&](int gridRow, int column, const QString& text) {
        const QModelIndex cell = view.model()->index(gridRow - 1, column);
        view.setCurrentIndex(cell);
        QTest::keyClick(&view, Qt::Key_F2);
        auto* editor = view.viewport()->findChild<QLineEdit*>();
        if (editor == nullptr || !editor->isVisible()) return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    };
    const std::string indexPath = m_window->grid().cell(10, 1);
    const std::string dataPath = m_window->grid().cell(11, 1);

    QVERIFY(!typeInto(1, 10, QStringLiteral("/tmp")));
    QVERIFY(!typeInto(1, 11, QStringLiteral("/tmp/x.m2p")));
    QCOMPARE(m_window->grid().cell(10, 1), indexPath);
    QCOMPARE(m_window->grid().cell(11, 1), dataPath);
    QVERIFY(typeInto(1, 9, QStringLiteral("../escaped")));
    // Waits with the event loop running, as the typed text may reach the grid only after the key
    // event has been handled.
    QTRY_COMPARE(m_window->grid().cell(9, 1), std::string("../escaped"));
    QVERIFY(typeInto(2, 9, QStringLiteral("a/b")));
    QTRY_COMPARE(m_window->grid().cell(9, 2), std::string("a/b"));
    markRows({"*", "*"});
    pick(m_outDir);

    m_window->ActionExport->trigger();

    // Two refusals share one box that names both, and the status line gives their number.
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("'../escaped'")));
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("'a/b'")));
    QCOMPARE(m_window->statusText(), QStringLiteral("処理を終えられなかった番組が 2 件あります"));
    QCOMPARE(entryCount(m_outDir), std::size_t{0});
    // This is where "../escaped" would have led: out/ lies directly in the fixture's directory, so
    // its parent is that directory.
    QVERIFY(!exists(m_fixture->dir.file("escaped.m2p")));

    // One recording refused: the status line names it, and no box comes up.
    QVERIFY(typeInto(2, 9, QStringLiteral("fine")));
    QTRY_COMPARE(m_window->grid().cell(9, 2), std::string("fine"));
    // The marks are still set, so only a new picker answer is needed. Row 1 keeps its bad name and
    // row 2 now has a good one.
    pick(m_outDir);
    m_window->ActionExport->trigger();
    // Still the one box from the first run. A single refusal goes to the status line instead.
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QCOMPARE(
        m_window->statusText(),
        QStringLiteral("出力ファイル名 '../escaped' は選んだディレクトリのファイル名になりません"));
    // Row 2 is the older recording because the list is newest first, hence the content "first".
    QCOMPARE(readAll(m_outDir + "fine.m2p"), std::string("first"));
}

void MainWindowOperationsTest::deletionCancelled() {
    const std::string index = addRecording("200501010000001", {{"200501010000001.m2p", "a"}});
    makeWindows();
    m_window->state().IndexDir = m_recDir;
    m_window->reload(m_recDir);
    markRows({"*"});
    m_fixture->boxes.confirmAnswer = false;

    m_window->ButtonDelete->click();

    // The fixture joins the title and the text of the box with "|". The question has to come
    // before anything is removed.
    QCOMPARE(m_fixture->boxes.confirmations,
             QStringList{QStringLiteral("削除|選択したファイルを削除します")});
    QVERIFY(exists(index));
    QVERIFY(exists(m_recDir + "200501010000001/200501010000001.m2p"));
    // The mark stays "*" after a refusal, so the same selection can be deleted on the next try.
    QCOMPARE(m_window->grid().cell(0, 1), std::string("*"));
}

void MainWindowOperationsTest::deletionOfTwoMarkedRecordingsReloads() {
    std::vector<std::string> indexFiles;
    for (const char* name : {"200501010000001", "200501010000002", "200501010000003"}) {
        // One segment lies in a subfolder, so the deletion has to clear the recording's folder
        // with all that is below it.
        indexFiles.push_back(addRecording(name, {{std::string(name) + ".m2p", "a"},
                                                 {"sub/" + std::string(name) + "_1.m2p", "b"}}));
    }
    makeWindows();
    m_window->state().IndexDir = m_recDir;
    m_window->reload(m_recDir);
    // Newest first: rows 1 and 3 are recordings 3 and 1.
    markRows({"*", "", "*"});

    m_window->ActionDelete->trigger();

    QVERIFY(m_fixture->boxes.errors.isEmpty());
    for (const std::string& index : {indexFiles[0], indexFiles[2]}) {
        QVERIFY(!exists(index));
        // Cutting the four characters of ".svi" off the index path gives the recording's folder,
        // which must go together with the index file.
        QVERIFY(!exists(index.substr(0, index.size() - 4)));
    }
    QVERIFY(exists(indexFiles[1]));
    QVERIFY(exists(m_recDir + "200501010000002/sub/200501010000002_1.m2p"));
    // The heading and the one recording left. The reload also brings a fresh row, without a mark.
    QCOMPARE(m_window->grid().rowCount(), 2);
    QCOMPARE(m_window->grid().cell(0, 1), std::string());
    QCOMPARE(m_window->grid().cell(10, 1), indexFiles[1]);
    QCOMPARE(m_window->statusText(), QStringLiteral("1 個の番組を読み込んだよ"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);  // the busy cursor of the deletion ended
}

void MainWindowOperationsTest::deletionWithoutIndexDirKeepsTheMarks() {
    addRecording("200501010000001", {{"200501010000001.m2p", "a"}});
    // No segments are written for this recording; its deletion has to succeed all the same.
    addRecording("200501010000002", {});
    makeWindows();
    // Lists the folder without setting IndexDir, so the deletion has no directory to read again
    // and must update the rows in place.
    m_window->reload(m_recDir);
    markRows({"*", "*"});

    m_window->ButtonDelete->click();

    QCOMPARE(m_window->grid().cell(0, 1), std::string("-"));
    QCOMPARE(m_window->grid().cell(0, 2), std::string("-"));
    QCOMPARE(m_window->grid().rowCount(), 3);
    // Without a reload the status line sums the rows up.
    QCOMPARE(m_window->statusText(), QStringLiteral("2 件を削除しました"));
    // The model shows the new marks without a reload, the deleted rows greyed.
    const QModelIndex markCell = m_window->StringGrid1->model()->index(0, 0);
    QCOMPARE(markCell.data().toString(), QStringLiteral("-"));
    const QModelIndex titleCell = m_window->StringGrid1->model()->index(1, 3);
    QCOMPARE(titleCell.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
}

void MainWindowOperationsTest::encodingRunsOneJobPerStarRow() {
    RecordingRunner runner(m_windowSeen);
    makeWindows(&runner);
    writeDialogSettings("/enc/");
    // The heading and six rows, filled by hand: encoding reads the grid's cells, so no recordings
    // are needed on disk.
    m_window->grid().setRowCount(7);
    // Only "*" asks for a job. The marks "-" and "x" left by earlier operations and the empty one
    // are passed over, which leaves rows 1, 3 and 6.
    const std::vector<std::string> marks = {"*", "-", "*", "x", "", "*"};
    markRows(marks);
    for (int row = 1; row <= 6; ++row) {
        m_window->grid().setCell(9, row, "name" + std::to_string(row));
        m_window->grid().setCell(11, row, "/rec/N" + std::to_string(row) + ".m2p");
    }
    answerEncoderDialog(true);

    m_window->Button1->click();

    QVERIFY(m_encoderDialogShown);
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    QCOMPARE(runner.jobs.size(), std::size_t{3});
    // Each name is read while its job runs, so the status line is set before the job starts and
    // not after it.
    QCOMPARE(runner.statuses, (std::vector<std::string>{"name1", "name3", "name6"}));
    QCOMPARE(runner.busy, (std::vector<bool>{true, true, true}));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    const std::string options = m_window->EncOptionDlg->optionString();
    QVERIFY(options.starts_with(' '));
    for (std::size_t job = 0; job < 3; ++job) {
        const std::string row = std::to_string(std::vector<int>{1, 3, 6}[job]);
        const std::vector<std::string>& argv = runner.jobs[job];
        // Guards the two ranges below, which split the arguments at the eighth.
        QVERIFY(argv.size() > 8);
        QCOMPARE(std::vector<std::string>(argv.begin(), argv.begin() + 8),
                 (std::vector<std::string>{"cscript.exe", std::string(kEncoderScriptPath), "-input",
                                           "/rec/N" + row + ".m2p", "-output", "/enc/name" + row,
                                           "-a_setting", "64_44_2"}));
        // Each further argument gets a blank in front, so joined they must give the dialog's
        // option string again, which itself starts with a blank. That shows the string was split
        // without loss.
        std::string rest;
        for (auto piece = argv.begin() + 8; piece != argv.end(); ++piece) rest += " " + *piece;
        QCOMPARE(rest, options);
    }
    QCOMPARE(m_window->statusText(), QStringLiteral("name6"));
    // OK writes the dialog settings back, with the output directory still on the first line.
    QVERIFY(WindowFixture::fileLines(m_fixture->dir.file("pelmoDlg.env")).front() == "/enc/");
}

void MainWindowOperationsTest::encodingCancelledEmptiesTheStatusLine() {
    RecordingRunner runner(m_windowSeen);
    makeWindows(&runner);
    writeDialogSettings("/enc/");
    // The bytes as written by the test, to show at the end that Cancel does not rewrite the file.
    const std::string before = readAll(m_fixture->dir.file("pelmoDlg.env"));
    markRows({"*"});
    m_window->setStatusText("earlier");
    answerEncoderDialog(false);

    m_window->ActionEncode->trigger();

    QVERIFY(m_encoderDialogShown);
    QVERIFY(runner.jobs.empty());
    // A cancel clears the earlier text, whereas an OK without an output directory leaves it
    // standing.
    QCOMPARE(m_window->statusText(), QString());
    QCOMPARE(readAll(m_fixture->dir.file("pelmoDlg.env")), before);
}

void MainWindowOperationsTest::encodingWithoutOutputDirectoryRunsNothing() {
    RecordingRunner runner(m_windowSeen);
    makeWindows(&runner);
    markRows({"*"});
    m_window->setStatusText("earlier");
    // No settings file exists, so the dialog comes up without an output directory. OK still writes
    // the file, but no job follows.
    answerEncoderDialog(true);

    m_window->ActionEncode->trigger();

    QVERIFY(m_encoderDialogShown);
    QVERIFY(runner.jobs.empty());
    QCOMPARE(m_window->statusText(), QStringLiteral("earlier"));
    QVERIFY(exists(m_fixture->dir.file("pelmoDlg.env")));
}

void MainWindowOperationsTest::encodingWithAFaultySettingsFile() {
    RecordingRunner runner(m_windowSeen);
    makeWindows(&runner);
    // The second line should hold a number. The file is read before the dialog opens, so the error
    // box replaces the dialog.
    m_fixture->dir.write("pelmoDlg.env", "/enc/\r\nleft\r\n20\r\n0\r\n");
    markRows({"*"});
    answerEncoderDialog(true);

    m_window->ActionEncode->trigger();

    QCOMPARE(m_fixture->boxes.errors,
             QStringList{toQt(m_window->state().DialogSettingsPath) +
                         QStringLiteral(" の 2 行目: 'left' は整数ではありません")});
    QVERIFY(!m_encoderDialogShown);
    QVERIFY(runner.jobs.empty());
}

// The fake script host lies beside this test, where the real runner looks first.
void MainWindowOperationsTest::encodingWithTheRealRunner() {
    const std::string log = m_fixture->dir.file("jobs.log");
    // Set in the test's own environment, which the script host inherits when the real runner
    // starts it.
    qputenv("TOLVANE_FAKE_LOG", QByteArray::fromStdString(log));
    qputenv("TOLVANE_FAKE_EXIT", "0");
    qputenv("TOLVANE_FAKE_SLEEP_MS", "0");
    makeWindows();
    writeDialogSettings("/enc/");
    m_window->grid().setRowCount(3);
    markRows({"*", "*"});
    for (int row = 1; row <= 2; ++row) {
        m_window->grid().setCell(9, row, "名前" + std::to_string(row));
        // A relative data path, which must reach the encoder unchanged.
        m_window->grid().setCell(11, row, "rec/N" + std::to_string(row) + ".m2p");
    }
    answerEncoderDialog(true);

    m_window->ActionEncode->trigger();

    const std::string jobs = readAll(log);
    // The log has one argument per line. The non-ASCII name checks that it reaches the child
    // process intact, and the order of the two finds shows that the jobs ran in row order.
    const std::size_t first = jobs.find("-input\nrec/N1.m2p\n-output\n/enc/名前1\n-a_setting\n");
    const std::size_t second = jobs.find("-input\nrec/N2.m2p\n-output\n/enc/名前2\n-a_setting\n");
    QVERIFY2(first != std::string::npos && second != std::string::npos && first < second,
             jobs.c_str());
    QVERIFY(jobs.find("OVERLAP") == std::string::npos);
    QCOMPARE(m_window->statusText(), QStringLiteral("名前2"));
}

// A run of three where the second fails and the third is stopped: the box names both, the marks
// are "*", "x", "x" (the failed ones in the error colour), and a deletion right after removes
// the first recording only.
void MainWindowOperationsTest::afterARunOnlyTheEncodedRecordingsAreLeftForDeletion() {
    std::vector<std::string> indexFiles;
    // Newest first, as the grid lists them, so indexFiles[0] belongs to row 1 and the indexes
    // follow the rows.
    for (const char* name : {"200501010000003", "200501010000002", "200501010000001"})
        indexFiles.push_back(addRecording(name, {{std::string(name) + ".m2p", "a"}}));
    RecordingRunner runner(m_windowSeen);
    // One entry per job: encoded, ended with exit code 1, and stopped on request. The stopped job
    // ends the run, but as the last of three it leaves nothing unrun.
    runner.results = {{.started = true, .exitedNormally = true, .exitCode = 0},
                      {.started = true, .exitedNormally = true, .exitCode = 1},
                      {.started = true, .stopAsked = true}};
    makeWindows(&runner);
    writeDialogSettings("/enc/");
    m_window->state().IndexDir = m_recDir;
    m_window->reload(m_recDir);
    markRows({"*", "*", "*"});
    answerEncoderDialog(true);

    m_window->ActionEncode->trigger();

    QCOMPARE(runner.jobs.size(), std::size_t{3});
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    const QString box = m_fixture->boxes.errors.front();
    QVERIFY2(box.contains(QStringLiteral("エンコード 1 件、失敗 1 件、中止 1 件、未実行 0 件")),
             qPrintable(box));
    QVERIFY(box.contains(toQt(m_window->grid().cell(9, 2) + ": エンコーダーが終了コード 1")));
    QVERIFY(box.contains(toQt(m_window->grid().cell(9, 3) + ": 中止しました")));
    // The stopped job gets the same mark as the failed one, since neither left a finished
    // encoding.
    for (const auto& [row, mark] : {std::pair{1, "*"}, {2, "x"}, {3, "x"}})
        QCOMPARE(m_window->grid().cell(0, row), std::string(mark));
    // Model row 1 is grid row 2, the recording whose encoder failed.
    const QModelIndex failedTitle = m_window->StringGrid1->model()->index(1, 3);
    QCOMPARE(failedTitle.data(Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));

    // Runs on the marks as the encoding left them. Only "*" is deleted, so turning the other two
    // into "x" is what keeps their files.
    m_window->ActionDelete->trigger();

    QVERIFY(!exists(indexFiles[0]));
    QVERIFY(!exists(m_recDir + "200501010000003"));
    QVERIFY(exists(indexFiles[1]) && exists(indexFiles[2]));
    // The segment is checked too, because an index file alone would not show that the recording is
    // still complete.
    QVERIFY(exists(m_recDir + "200501010000002/200501010000002.m2p"));
}

}  // namespace tolvane::test

// Makes the application object the widgets need and runs the test slots. The include after it
// brings in the meta-object code for the Q_OBJECT class, which is declared in a source file and
// not in a header.
QTEST_MAIN(tolvane::test::MainWindowOperationsTest)
#include "main_window_operations_test.moc"
