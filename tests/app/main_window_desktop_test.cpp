// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// What a desktop user reaches for besides the list's own keys: the menus' shortcuts, the help
// menu, the tool-bar tooltips, a folder dropped onto the window and the empty list's hint.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/help_menu.h"
#include "app/t_main_window.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid_view.h"
#include "tests/support_ui/window_fixture.h"
#include "ui_support/qt_text.h"

namespace tolvane::test {

namespace {

// Drives a whole main window as a desktop would, with key clicks, triggered menu items and
// hand-made drag events, and reads the outcome from the grid, the window's state and the settings
// file. Each test makes its window from a WindowFixture of its own, whose folder holds the index
// files and settings and which collects error texts and dialog runs for the checks. Index files
// are added before the window is made, or picked up afterwards with F5. The window is local to the
// test, so it is gone before cleanup() drops the fixture it depends on.
QStringList menuTitles(TMainWindow& window) {
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions()) titles << menu->text();
    return titles;
}

// Gives the mark column as one string, top to bottom, with "." for an empty mark, so "*-." means
// starred, dashed and unmarked. Row 0 is skipped because the list's entries start at row 1.
std::string marks(TMainWindow& window) {
    std::string all;
    for (int row = 1; row < window.grid().rowCount(); ++row) {
        const std::string& mark = window.grid().cell(column::Mark, row);
        all += mark.empty() ? std::string(".") : mark;
    }
    return all;
}

// Sends a drag's enter and, when it was accepted, its drop, as a file manager's drag of one
// local path would arrive; returns whether the window took it, and as a copy.
bool dropPath(TMainWindow& window, const std::string& path,
              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(toQt(path))});
    const QPoint at = window.StringGrid1->geometry().center();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A refused enter ends the drag: no drop follows, just as a drag source would send none.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // A move would have the file manager remove the folder.
    return drop.isAccepted() && drop.dropAction() != Qt::MoveAction;
}

// Pixels of the list's middle band that differ from its background.
int inkInTheMiddle(RecordingGridView& view) {
    const QImage image = view.viewport()->grab().toImage();
    // Takes the bottom right corner as plain background. Anything painted in that corner would
    // make nearly the whole band count as ink.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int ink = 0;
    const int middle = image.height() / 2;
    // Thirteen pixel rows around the middle, enough to cross a centred line of text while leaving
    // out rows near the top.
    for (int y = middle - 6; y <= middle + 6; ++y) {
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}

}  // namespace

// Qt Test runs the private slots as tests, in order of declaration, with init() before and
// cleanup() after each, so no files, answers or errors carry over.
class MainWindowDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void menusAndTheirKeys();
    void controlAMarksEveryRecordingAndControlShiftAEmptiesTheStars();
    void controlOOpensAndControlQEnds();
    void guideThatIsNotInstalledIsNamedInTheErrorBox();
    void aboutBoxNamesVersionLicenceAndLibraries();
    void toolBarButtonsSayWhatTheyDoToTheMarkedRows();
    void aDroppedFolderIsListedAndRemembered();
    void aDroppedIndexFileListsItsFolder();
    void anythingElseDroppedIsRefused();
    void anEmptyListSaysWhatToDo();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

void MainWindowDesktopTest::menusAndTheirKeys() {
    auto window = m_fixture->makeWindow();
    QCOMPARE(menuTitles(*window),
             (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                          QStringLiteral("ヘルプ(&H)")}));
    // Each entry reads "text=shortcut", so one that ends in "=" has no shortcut.
    QStringList keys;
    for (QMenu* menu : {window->File1, window->Edit1, window->Help->Help1}) {
        for (QAction* item : menu->actions()) {
            // Separators have neither text nor keys and would only add bare "=" entries.
            if (item->isSeparator()) continue;
            keys << item->text() + QLatin1Char('=') + item->shortcut().toString();
        }
    }
    // F1 stays the list's mark key: no item takes it.
    QCOMPARE(keys, (QStringList{
                       QStringLiteral("開く(&O)...=Ctrl+O"), QStringLiteral("エクスポート="),
                       QStringLiteral("終了(&X)=Ctrl+Q"), QStringLiteral("すべてマーク(&A)=Ctrl+A"),
                       QStringLiteral("マークをすべて外す(&U)=Ctrl+Shift+A"),
                       QStringLiteral("使い方(&U)="), QStringLiteral("Tolvane について(&A)=")}));
}

void MainWindowDesktopTest::controlAMarksEveryRecordingAndControlShiftAEmptiesTheStars() {
    for (const char* name : {"200501010000001", "200501010000002", "200501010000003"}) {
        m_fixture->addIndexFile(name, "A");
    }
    auto window = m_fixture->makeWindow();
    window->show();
    // Menu shortcuts fire only in the active window, so the keys have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Together with the untouched first row, this gives the three starting marks: empty, "-" and
    // "x".
    window->grid().setCell(column::Mark, 2, "-");
    window->grid().setCell(column::Mark, 3, "x");
    QTest::keyClick(window->StringGrid1, Qt::Key_A, Qt::ControlModifier);
    // Marking all turns the empty mark and the "x" into stars but leaves the "-" alone.
    QCOMPARE(marks(*window), std::string("*-*"));
    QTest::keyClick(window->StringGrid1, Qt::Key_F1);  // the current row, the first
    QCOMPARE(marks(*window), std::string(".-*"));
    QTest::keyClick(window->StringGrid1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // Only the star of row 3 is emptied; the "-" again stays as it was.
    QCOMPARE(marks(*window), std::string(".-."));
    // The one blank row of a list without recordings takes no mark.
    window->reload(m_fixture->dir.makeFolder("empty") + "/");
    QTest::keyClick(window->StringGrid1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(marks(*window), std::string("."));
}

void MainWindowDesktopTest::controlOOpensAndControlQEnds() {
    auto window = m_fixture->makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Queued before the key click, because the dialog takes its answer while the click is still
    // being handled. The empty answer stands for a dialog closed without a choice.
    m_fixture->dialog.answers.push_back(std::nullopt);
    QTest::keyClick(window->StringGrid1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fixture->dialog.runs.size(), std::size_t{1});
    QTest::keyClick(window->StringGrid1, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    // Ending the program leaves a complete settings file of eighteen lines.
    QCOMPARE(WindowFixture::fileLines(m_fixture->dir.file("pelmo.env")).size(), std::size_t{18});
}

// The test program lies in no installed tree; the core's tests cover where the guide is found.
void MainWindowDesktopTest::guideThatIsNotInstalledIsNamedInTheErrorBox() {
    auto window = m_fixture->makeWindow();
    window->Help->HelpGuide->trigger();
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QVERIFY(
        m_fixture->boxes.errors.front().contains(QStringLiteral("share/doc/tolvane/guide.html")));
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("インストールされていません")));
    // With no guide found, nothing may be passed on to be opened; the error box is the only
    // result.
    QVERIFY(m_fixture->opened.empty());
}

void MainWindowDesktopTest::aboutBoxNamesVersionLicenceAndLibraries() {
    auto window = m_fixture->makeWindow();
    window->show();
    window->Help->HelpAbout->trigger();
    QMessageBox* box = window->Help->aboutBox();
    QVERIFY(box != nullptr);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Tolvane について"));
    const QString text = box->text();
    // The program's version is matched only up to "0.", while the Qt version must be that of the
    // running library.
    for (const QString& part :
         {QStringLiteral("Tolvane 0."), QStringLiteral("MIT"), QStringLiteral("https://"),
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral("ICU "),
          QStringLiteral("ffmpeg")}) {
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in ") + text));
    }
    // The box does not hold the main window.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Asking again while the box is open must reuse it: the window still has a single message box
    // among its children.
    window->Help->HelpAbout->trigger();
    QCOMPARE(window->findChildren<QMessageBox*>().size(), 1);
}

void MainWindowDesktopTest::toolBarButtonsSayWhatTheyDoToTheMarkedRows() {
    auto window = m_fixture->makeWindow();
    for (QPushButton* button : {window->ButtonExport, window->ButtonDelete, window->Button1}) {
        QVERIFY(button->toolTip().startsWith(QStringLiteral("マークした番組を")));
        // Assistive tools read the description rather than the tooltip, so both have to carry the
        // same text.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                 button->toolTip());
    }
}

void MainWindowDesktopTest::aDroppedFolderIsListedAndRemembered() {
    const std::string folder = m_fixture->dir.makeFolder("rec");
    m_fixture->addIndexFile("200501010000001", "A", folder);
    m_fixture->addIndexFile("200501010000002", "B", folder);
    auto window = m_fixture->makeWindow();
    QVERIFY(window->acceptDrops());
    QVERIFY(dropPath(*window, folder));
    // One header row and two recordings.
    QCOMPARE(window->grid().rowCount(), 3);
    // The later recording, "...002", comes first in the list.
    QCOMPARE(window->grid().cell(column::IndexPath, 1), folder + "/200501010000002.svi");
    // The folder was dropped without a trailing slash; the state keeps it with one.
    QCOMPARE(window->state().IndexDir, folder + "/");
    // The folder is already on the first line of the settings file although the window has not
    // been closed.
    QCOMPARE(WindowFixture::fileLines(m_fixture->dir.file("pelmo.env")).front(), folder + "/");
    QCOMPARE(window->statusText(), QStringLiteral("2 個の番組を読み込んだよ"));
    QVERIFY(m_fixture->boxes.errors.isEmpty());
}

void MainWindowDesktopTest::aDroppedIndexFileListsItsFolder() {
    const std::string folder = m_fixture->dir.makeFolder("rec");
    const std::string index = m_fixture->addIndexFile("200501010000001", "A", folder);
    auto window = m_fixture->makeWindow();
    QVERIFY(dropPath(*window, index));
    // What is remembered is the folder that holds the dropped file, not the file's own path.
    QCOMPARE(window->state().IndexDir, folder + "/");
    QCOMPARE(window->grid().cell(column::Title, 1), std::string("A"));
}

// Refused while dragged, so the cursor says no; nothing changes and no box shows.
void MainWindowDesktopTest::anythingElseDroppedIsRefused() {
    m_fixture->addIndexFile("200501010000001", "A");
    auto window = m_fixture->makeWindow();
    const std::string text = m_fixture->dir.write("notes.txt", "x");
    // Two local paths that are neither a folder nor an index file: a text file and a path where
    // nothing exists.
    for (const std::string& path : {text, m_fixture->dir.file("missing")}) {
        QVERIFY(!dropPath(*window, path));
    }
    // A folder that its source offers to move only: taking it would remove it there.
    QVERIFY(!dropPath(*window, m_fixture->dir.makeFolder("rec"), Qt::MoveAction));
    // Plain text that happens to spell a folder's path is still no file drag, since it carries no
    // URL. dropPath always sends a URL, so this event is built by hand.
    QMimeData words;
    words.setText(QStringLiteral("/tmp"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(window->state().IndexDir, std::string());
    // Still the header and the one recording listed at the start, so no refused drag has reloaded
    // the list.
    QCOMPARE(window->grid().rowCount(), 2);
    QVERIFY(m_fixture->boxes.errors.isEmpty());
}

void MainWindowDesktopTest::anEmptyListSaysWhatToDo() {
    auto window = m_fixture->makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RecordingGridView& list = *window->StringGrid1;
    // The hint is painted, not held in a cell, so it is also set as the accessible description for
    // screen readers.
    QCOMPARE(list.accessibleDescription(), RecordingGridView::emptyListHint());
    QCOMPARE(window->grid().rowCount(), 2);  // the grid keeps its one blank row
    QVERIFY(inkInTheMiddle(list) > 0);

    m_fixture->addIndexFile("200501010000001", "A");
    // F5 lists the folder again and finds the file added after the window was made.
    QTest::keyClick(window->StringGrid1, Qt::Key_F5);
    QCOMPARE(list.accessibleDescription(), QString());
    // The single recording sits near the top, outside the measured band, so any ink left here
    // would be the hint's.
    QCOMPARE(inkInTheMiddle(list), 0);
}

}  // namespace tolvane::test

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tolvane::test::MainWindowDesktopTest)
#include "main_window_desktop_test.moc"
