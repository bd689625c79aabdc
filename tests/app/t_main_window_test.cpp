// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/t_main_window.h"

#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cerrno>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid_view.h"
#include "tests/support_ui/window_fixture.h"
#include "ui_support/application_title.h"
#include "ui_support/qt_text.h"

namespace tolvane::test {

namespace {

// The first 17 lines a window started without a settings file writes: no index or export
// folder, its starting left, top, width and height, and the starting widths of
// column::Channel to column::DataPath.
std::vector<std::string> startingSettingsLines() {
    // In file order the height comes before the width: 319 and 765 on the fifth and sixth lines
    // become a frame 765 wide and 319 high. Six lines precede the widths, so column c sits at
    // index c + 5; column 3, for instance, takes 125 from index 8.
    return {"",   "",   "192", "107", "319", "765", "40",  "48", "125",
            "87", "64", "64",  "64",  "72",  "169", "131", "127"};
}

// A list shorter than count comes back whole instead of being padded, so comparing a truncated
// file with the expected lines fails on size rather than matching on blanks.
std::vector<std::string> firstLines(std::vector<std::string> lines, std::size_t count) {
    lines.resize(std::min(lines.size(), count));
    return lines;
}

// Row 0 of grid() is the heading row. Data rows start at 1 there, while the table view's own rows
// start at 0 with the first data row.
std::string heading(TMainWindow& window, int column) {
    return window.grid().cell(column, 0);
}

}  // namespace

// Drives a real main window against the files, dialogs and message boxes that WindowFixture
// supplies. The tests set up files first, then build the window, because construction already
// reads the settings and lists the directory; after that they act on its widgets and check the
// grid, the status text and the settings file.
class TMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so files, recorded
    // errors and queued dialog answers never carry over from one row to the next.
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    // Runs after the test function has returned, also when a check failed early. The window is a
    // local of the test, so it is destroyed before the fixture whose services it was built with.
    void cleanup() { m_fixture.reset(); }

    void layout();
    void accessibility();
    void enterPressesAFocusedToolBarButton();
    void tabOrder();
    void firstStartWithoutFiles();
    void firstStartListsTheCurrentDirectory();
    void firstStartPastAPipeAndAFolderNamedLikeIndexFiles();
    void aDirectoryGivenAtStartIsListedAndRemembered();
    // Qt Test pairs a slot with its table by the _data suffix and runs the slot once per row, so
    // the two names must be changed together.
    void settingsLocation_data();
    void settingsLocation();
    void fileOpen_data();
    void fileOpen();
    void toolBarButtonsLieWhollyInTheToolBar();
    void f5WithAToolBarButtonFocused_data();
    void f5WithAToolBarButtonFocused();
    void settingsRoundTrip();
    void restoredBoundsAreFittedToTheScreens_data();
    void restoredBoundsAreFittedToTheScreens();
    void faultySettingsFile_data();
    void faultySettingsFile();
    void unwritableSettingsOnClose();
    void resizeGivesColumn12TheSpareWidth();
    void applicationTitle();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

void TMainWindowTest::layout() {
    auto window = m_fixture->makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(window->frameGeometry(), QRect(192, 107, 765, 319));
    QCOMPARE(window->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(window->font().pixelSize(), 12);
    QCOMPARE(window->ToolBar1->height(), 25);
    QVERIFY(!window->ToolBar1->isMovable());
    const QList<QPushButton*> buttons = {window->ButtonExport, window->ButtonDelete,
                                         window->Button1};
    const QStringList captions = {QStringLiteral("エクスポート"), QStringLiteral("削除"),
                                  QStringLiteral("エンコード")};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        // The buttons stand edge to edge, two pixels down: for i = 0, 1, 2 the left edges are 0,
        // 75 and 150.
        QCOMPARE(buttons[i]->geometry(), QRect(75 * i, 2, 75, 22));
    }
    QStringList items;
    for (QAction* item : window->File1->actions()) {
        // Separators are written as a dash, so the comparison below checks their position among
        // the items as well as the captions.
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    QCOMPARE(window->File1->title(), QStringLiteral("ファイル(&F)"));
    QCOMPARE(items, (QStringList{QStringLiteral("開く(&O)..."), QStringLiteral("エクスポート"),
                                 QStringLiteral("-"), QStringLiteral("終了(&X)")}));
    QCOMPARE(window->ActionList1->findChildren<QAction*>().size(), 6);
    QCOMPARE(window->StringGrid1->model()->columnCount(), 13);
    // Column 0 is hidden but still part of the model, which is why 13 columns are counted above.
    QVERIFY(window->StringGrid1->isColumnHidden(0));
    QCOMPARE(window->StringGrid1->columnWidth(3), 125);
    QCOMPARE(window->StringGrid1->font().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(window->StringGrid1->verticalHeader()->defaultSectionSize(), 14);
    // The first data row is one pixel taller than the default of 14 checked just before.
    QCOMPARE(window->StringGrid1->rowHeight(0), 15);  // data row 1
}

// The list, the tool bar and a row's mark reach assistive tools, not only the eye.
void TMainWindowTest::accessibility() {
    // Two recordings are needed so that one row can be marked while the other shows that an
    // unmarked row has no description.
    m_fixture->addIndexFile("200501010000001", "A");
    m_fixture->addIndexFile("200501010000002", "B");
    auto window = m_fixture->makeWindow();
    window->show();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->StringGrid1);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("番組一覧"));
    QCOMPARE(window->ToolBar1->windowTitle(), QStringLiteral("ツールバー"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->ToolBar1)->text(QAccessible::Name),
             QStringLiteral("ツールバー"));

    // Row 2 of the grid counts the heading row, so the marked recording is row 1 of the view and
    // of the accessible table.
    window->grid().setCell(column::Mark, 2, "*");
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    // The text comes from the cell in column 2 although the asterisk is set in column::Mark, so
    // the mark has to reach the row's other cells too.
    const auto description = [table](int viewRow) {
        return table->cellAt(viewRow, 2)->text(QAccessible::Description);
    };
    QCOMPARE(description(0), QString());
    QCOMPARE(description(1), QStringLiteral("マーク済み"));

    // The headings as a screen reader lists the table's children: column headers first, in
    // column order. (A cell's columnHeaderCells() would hand out headers Qt never frees.)
    QStringList headings;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* child = list->child(i);
        // The children mix header cells with data cells, and a child may be null, so only those
        // with the column header role are collected.
        if (child && child->role() == QAccessible::ColumnHeader) {
            headings.append(child->text(QAccessible::Name));
        }
    }
    // The hidden column 0 is counted too, so a heading's position in the list equals its column
    // number. The size is checked before the lookups below because at() must not be given an index
    // past the end.
    QCOMPARE(headings.size(), 13);
    const auto heading = [&headings](int column) { return headings.at(column); };
    QCOMPARE(heading(column::Mark), QStringLiteral("マーク"));
    QCOMPARE(heading(column::Title), QStringLiteral("番組名"));
    QCOMPARE(heading(column::Filler), QStringLiteral("余白"));
}

void TMainWindowTest::enterPressesAFocusedToolBarButton() {
    auto window = m_fixture->makeWindow();
    window->show();
    // Keyboard focus takes effect only in an active window, so the test waits for that before it
    // moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The question is answered with no, so each key press leaves just one more recorded
    // confirmation and the second press starts from the same state as the first.
    m_fixture->boxes.confirmAnswer = false;
    window->ButtonDelete->setFocus();
    QTest::keyClick(window->ButtonDelete, Qt::Key_Return);
    QCOMPARE(m_fixture->boxes.confirmations.size(), 1);
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return; both have to press
    // the button, hence the count going from 1 to 2.
    QTest::keyClick(window->ButtonDelete, Qt::Key_Enter);
    QCOMPARE(m_fixture->boxes.confirmations.size(), 2);
}

void TMainWindowTest::tabOrder() {
    auto window = m_fixture->makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
    // Tab leaves the grid rather than moving its current cell.
    const QList<QWidget*> order = {window->ButtonExport, window->ButtonDelete, window->Button1,
                                   window->StringGrid1};
    for (QWidget* next : order) {
        // The key goes to whichever widget holds the focus at that moment, so each round continues
        // from the last. Four presses pass the three buttons and end at the grid where the walk
        // began.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(window->StringGrid1->currentIndex().column(), 1);
}

void TMainWindowTest::firstStartWithoutFiles() {
    auto window = m_fixture->makeWindow();
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    // An empty list still has two rows, the heading row and one blank data row, so a row count of
    // 2 alone does not tell an empty list from one with a single recording.
    QCOMPARE(window->grid().rowCount(), 2);
    for (int column = 0; column < 13; ++column) QCOMPARE(heading(*window, column), std::string());
    QCOMPARE(window->statusText(), QString());
    QCOMPARE(window->state().SettingsPath, m_fixture->dir.file("pelmo.env"));
    QCOMPARE(window->state().DialogSettingsPath, m_fixture->dir.file("pelmoDlg.env"));

    // Closing the window is what writes the settings file read back here.
    window->close();
    const auto lines = WindowFixture::fileLines(m_fixture->dir.file("pelmo.env"));
    QCOMPARE(lines.size(), std::size_t{18});
    // The eighteenth line is left out of the comparison: it holds the width of column 12, which
    // follows the width of the window.
    QCOMPARE(firstLines(lines, 17), startingSettingsLines());
}

// A pipe named like an index file once froze the start-up for good; now the window comes up
// with the other recordings, and one error box names both entries it could not read.
void TMainWindowTest::firstStartPastAPipeAndAFolderNamedLikeIndexFiles() {
    m_fixture->addIndexFile("200501010000001", "A");
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here,
    // so the window must avoid a plain blocking open of this entry.
    QCOMPARE(::mkfifo(m_fixture->dir.file("x.svi").c_str(), 0644), 0);
    m_fixture->dir.makeFolder("y.svi");
    auto window = m_fixture->makeWindow();
    // The heading row and the one readable recording; the pipe and the folder get no row and are
    // only counted in the status text.
    QCOMPARE(window->grid().rowCount(), 2);
    QCOMPARE(window->grid().cell(10, 1), std::string("200501010000001.svi"));
    QCOMPARE(window->statusText(),
             QStringLiteral("1 個の番組を読み込んだよ / 読み込めなかったファイル 2 個"));
    // The two failures are gathered into a single box, so a directory with many unreadable entries
    // does not raise a box for each.
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("x.svi")));
    QVERIFY(m_fixture->boxes.errors.front().contains(QStringLiteral("y.svi")));
}

void TMainWindowTest::firstStartListsTheCurrentDirectory() {
    m_fixture->addIndexFile("200501010000001", "A");
    m_fixture->addIndexFile("200501010000002", "B");
    auto window = m_fixture->makeWindow();
    QCOMPARE(window->grid().rowCount(), 3);
    QCOMPARE(window->statusText(), QStringLiteral("2 個の番組を読み込んだよ"));
    // The later recording comes first, though it was also added last. With no index folder set,
    // the cell holds the bare file name without a directory.
    QCOMPARE(window->grid().cell(10, 1), std::string("200501010000002.svi"));
    QCOMPARE(window->state().IndexDir, std::string());

    m_fixture->addIndexFile("200501010000003", "C");
    // The third file is added while the window is open, so it can only appear through the
    // re-reading that F5 starts; it then takes row 1 ahead of the other two.
    QTest::keyClick(window->StringGrid1, Qt::Key_F5);
    QCOMPARE(window->grid().rowCount(), 4);
    QCOMPARE(window->grid().cell(10, 1), std::string("200501010000003.svi"));
    // Data row 1 keeps its own height through the cut; rows added later take the default.
    QCOMPARE(window->StringGrid1->rowHeight(0), 15);
    QCOMPARE(window->StringGrid1->rowHeight(1), 14);
}

void TMainWindowTest::aDirectoryGivenAtStartIsListedAndRemembered() {
    // This file lies in the start directory and must stay out of the list. If it were read as
    // well, the grid would have 4 rows instead of 3.
    m_fixture->addIndexFile("200501010000001", "here");
    // The trailing slash matters: the path cell is checked as this string followed directly by the
    // file name.
    const std::string given = m_fixture->dir.makeFolder("rec") + "/";
    m_fixture->addIndexFile("200501010000002", "A", given);
    m_fixture->addIndexFile("200501010000003", "B", given);
    const auto window = std::make_unique<TMainWindow>(m_fixture->services(), given);
    QCOMPARE(window->grid().rowCount(), 3);
    QCOMPARE(window->statusText(), QStringLiteral("2 個の番組を読み込んだよ"));
    QCOMPARE(window->grid().cell(column::IndexPath, 1), given + "200501010000003.svi");
    QCOMPARE(window->state().IndexDir, given);
    // The window is still open here, so the directory is saved during the start and not only on
    // closing.
    QCOMPARE(WindowFixture::fileLines(m_fixture->dir.file("pelmo.env")).front(), given);
    QVERIFY(m_fixture->boxes.errors.isEmpty());
}

void TMainWindowTest::settingsLocation_data() {
    QTest::addColumn<bool>("mainFileHere");
    QTest::newRow("no settings file in the start directory") << false;
    QTest::newRow("the main settings file in the start directory") << true;
}

// Each file stays in the start directory when it is there, else it goes to the settings folder,
// which the first write creates.
void TMainWindowTest::settingsLocation() {
    QFETCH(bool, mainFileHere);
    if (mainFileHere) {
        std::vector<std::string> lines = startingSettingsLines();
        // The folder name serves as a marker: finding it in the window's state later proves that
        // this very file was read.
        lines.front() = "/here/";
        // Completes the 18 lines of a settings file with a width for column 12.
        lines.emplace_back("0");
        std::string content;
        for (const std::string& line : lines) content += line + "\r\n";
        m_fixture->dir.write("pelmo.env", content);
    }
    MainWindowServices services = m_fixture->services();
    const std::string folder = m_fixture->dir.file("config/tolvane");
    services.settingsFolder = folder;
    auto window = std::make_unique<TMainWindow>(services);
    const std::string mainPath =
        mainFileHere ? m_fixture->dir.file("pelmo.env") : folder + "/pelmo.env";
    QCOMPARE(window->state().SettingsPath, mainPath);
    // The dialog's settings go to the folder in both rows, since no pelmoDlg.env lies in the start
    // directory. The place of each file is decided on its own, not by where the main one was
    // found.
    QCOMPARE(window->state().DialogSettingsPath, folder + "/pelmoDlg.env");
    QCOMPARE(window->state().IndexDir, mainFileHere ? std::string("/here/") : std::string());

    window->close();
    QCOMPARE(WindowFixture::fileLines(mainPath).size(), std::size_t{18});
    QVERIFY2(m_fixture->boxes.errors.isEmpty(), qPrintable(m_fixture->boxes.errors.join(u'|')));
}

void TMainWindowTest::fileOpen_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("withFiles");
    QTest::newRow("confirmed") << true << true;
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("directory without index files") << true << false;
}

void TMainWindowTest::fileOpen() {
    QFETCH(bool, confirm);
    QFETCH(bool, withFiles);
    const std::string picked = m_fixture->dir.makeFolder("rec") + "/";
    if (withFiles) m_fixture->addIndexFile("200501010000001", "A", picked);
    m_fixture->addIndexFile("200501010000009", "here");
    auto window = m_fixture->makeWindow();
    // Set after the start, so the window has already listed the start directory. The value shows
    // both where the dialog opens and that cancelling leaves the folder alone.
    window->state().IndexDir = "/earlier/";
    // The answer must be queued before the action is triggered, as the dialog run is over when
    // trigger() returns. An empty optional stands for cancelling.
    m_fixture->dialog.answers.push_back(confirm ? std::optional(toQt(picked)) : std::nullopt);

    window->FileOpen->trigger();

    QCOMPARE(m_fixture->dialog.runs.size(), std::size_t{1});
    const auto& run = m_fixture->dialog.runs.front();
    QCOMPARE(run.initialDir, QStringLiteral("/earlier/"));
    QCOMPARE(window->state().PickedDir, confirm ? picked : std::string());
    QCOMPARE(window->state().IndexDir, confirm ? picked : std::string("/earlier/"));
    const bool listed = confirm && withFiles;
    // Three outcomes: a listing reports its count, a confirmed directory without recordings shows
    // the picked path, and cancelling leaves the text empty.
    QCOMPARE(window->statusText(), listed    ? QStringLiteral("1 個の番組を読み込んだよ")
                                   : confirm ? toQt(picked)
                                             : QString());
    // A directory without index files leaves one empty row, not the earlier listing's row.
    QCOMPARE(window->grid().cell(10, 1), listed    ? picked + "200501010000001.svi"
                                         : confirm ? std::string()
                                                   : std::string("200501010000009.svi"));
    const auto lines = WindowFixture::fileLines(m_fixture->dir.file("pelmo.env"));
    // A confirmed choice is saved at once, without closing the window. After cancelling no lines
    // are found, and the placeholder avoids calling front() on an empty vector.
    QCOMPARE(lines.empty() ? std::string("(none)") : lines.front(),
             confirm ? picked : std::string("(none)"));
    QVERIFY(m_fixture->boxes.errors.isEmpty());
}

void TMainWindowTest::toolBarButtonsLieWhollyInTheToolBar() {
    auto window = m_fixture->makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<QPushButton*> buttons = {window->ButtonExport, window->ButtonDelete,
                                         window->Button1};
    for (int i = 0; i < buttons.size(); ++i) {
        // geometry() is relative to the button's direct parent, so the position is mapped to the
        // tool bar itself; a container placed off its origin would go unnoticed otherwise.
        const QRect inToolBar(buttons[i]->mapTo(window->ToolBar1, QPoint(0, 0)),
                              buttons[i]->size());
        QCOMPARE(inToolBar, QRect(75 * i, 2, 75, 22));
        QVERIFY(window->ToolBar1->rect().contains(inToolBar));
        // Nothing of the button is cut off by what holds it.
        QCOMPARE(buttons[i]->visibleRegion().boundingRect(), buttons[i]->rect());
    }
}

void TMainWindowTest::f5WithAToolBarButtonFocused_data() {
    QTest::addColumn<int>("modifiers");
    // The modifiers travel through the data table as int and are turned back into Qt's flag type
    // when the key is sent.
    QTest::newRow("plain") << int(Qt::NoModifier);
    QTest::newRow("shift") << int(Qt::ShiftModifier);
    QTest::newRow("ctrl") << int(Qt::ControlModifier);
}

void TMainWindowTest::f5WithAToolBarButtonFocused() {
    QFETCH(int, modifiers);
    auto window = m_fixture->makeWindow();
    // Added after the window was built, so the row checked below can come only from the key press.
    // The key is sent to a button to show that F5 works away from the grid.
    m_fixture->addIndexFile("200501010000001", "A");
    QTest::keyClick(window->ButtonDelete, Qt::Key_F5, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->grid().rowCount(), 2);
    QCOMPARE(window->grid().cell(10, 1), std::string("200501010000001.svi"));
    QCOMPARE(window->statusText(), QStringLiteral("1 個の番組を読み込んだよ"));
}

void TMainWindowTest::settingsRoundTrip() {
    const std::string path = m_fixture->dir.file("pelmo.env");
    // There are 19 lines: two folders, four bounds, the widths 41 to 52 for columns 1 to 12, and
    // one line too many.
    const std::vector<std::string> stored = {
        "/rec/", "/out/", "-740", "-330", "300", "700", "41", "42", "43",        "44",
        "45",    "46",    "47",   "48",   "49",  "50",  "51", "52", "extra line"};
    std::string content;
    for (const auto& line : stored) content += line + "\r\n";
    m_fixture->dir.write("pelmo.env", content);

    auto window = m_fixture->makeWindow();
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    // On the screen above and left of the primary one, where it fits.
    QCOMPARE(window->frameGeometry(), QRect(-740, -330, 700, 300));
    // Column 11 is read from index 16, which holds 51.
    QCOMPARE(window->StringGrid1->columnWidth(11), 51);
    QCOMPARE(window->state().LastExportDir, std::string("/out/"));
    window->close();

    const auto lines = WindowFixture::fileLines(path);
    // The surplus line is ignored on reading without an error and is gone after the save.
    QCOMPARE(lines.size(), std::size_t{18});
    // The last width, 52, is not expected back, because column 12 is given whatever space the
    // window has left.
    QCOMPARE(firstLines(lines, 17), firstLines(stored, 17));
}

void TMainWindowTest::restoredBoundsAreFittedToTheScreens_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits the primary screen") << QRect(10, 20, 700, 300) << true;
    QTest::newRow("fills the primary screen") << QRect(0, 0, 1280, 1024) << true;
    QTest::newRow("fits the second screen") << QRect(-1000, -700, 900, 600) << true;
    // Too large for the primary screen in both directions, so moving it cannot be enough; it has
    // to shrink as well.
    QTest::newRow("larger than the screen") << QRect(100, 50, 2800, 1622) << false;
    QTest::newRow("on a screen no longer there") << QRect(3000, 2000, 700, 300) << false;
    // The top edge is on the screen, but 900 + 300 = 1200 lies below its height of 1024.
    QTest::newRow("past the bottom edge") << QRect(50, 900, 700, 300) << false;
}

// The test's platform has two screens: 1280 x 1024 and one above and left of it.
void TMainWindowTest::restoredBoundsAreFittedToTheScreens() {
    QFETCH(QRect, saved);
    QFETCH(bool, fits);
    // The rows with negative places make sense only with the second screen present, so its absence
    // should fail here and not as a puzzling bounds mismatch.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    std::vector<std::string> lines = startingSettingsLines();
    lines[2] = std::to_string(saved.x());
    lines[3] = std::to_string(saved.y());
    // Height goes to index 4 and width to index 5, the reverse of QRect's argument order.
    lines[4] = std::to_string(saved.height());
    lines[5] = std::to_string(saved.width());
    lines.emplace_back("0");
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    m_fixture->dir.write("pelmo.env", content);

    auto window = m_fixture->makeWindow();
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    const QRect bounds = window->frameGeometry();
    // Bounds that fit must come back untouched. For the others no exact place is demanded, only
    // that they end up on a screen.
    if (fits) QCOMPARE(bounds, saved);
    // The whole rectangle must lie within the available area of one screen; a window split across
    // two does not count.
    const auto onAScreen = [](const QRect& rect) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return std::any_of(screens.begin(), screens.end(), [&rect](const QScreen* screen) {
            return screen->availableGeometry().contains(rect);
        });
    };
    QVERIFY2(onAScreen(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                               .arg(bounds.x())
                                               .arg(bounds.y())
                                               .arg(bounds.width())
                                               .arg(bounds.height())));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(onAScreen(window->frameGeometry()));
    QVERIFY(window->StatusBar1->isVisible());
    window->close();
    // What the next start reads fits as well, so nothing moves again.
    const auto written = WindowFixture::fileLines(m_fixture->dir.file("pelmo.env"));
    // Indexes 5 and 4 are swapped on purpose, since QRect takes the width before the height.
    const QRect stored(std::stoi(written[2]), std::stoi(written[3]), std::stoi(written[5]),
                       std::stoi(written[4]));
    // (The offscreen platform itself nudges a shown window at negative places by its frame.)
    QVERIFY(onAScreen(stored));
}

void TMainWindowTest::faultySettingsFile_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("two lines") << QStringLiteral("/rec/\r\n/out/\r\n")
                               << QStringLiteral(" の 3 行目: '' は整数ではありません")
                               << QRect(192, 107, 765, 319);
    QTest::newRow("letter in line 5")
        << QStringLiteral("/rec/\r\n/out/\r\n10\r\n20\r\nx\r\n700\r\n")
        << QStringLiteral(" の 5 行目: 'x' は整数ではありません") << QRect(10, 20, 765, 319);
}

void TMainWindowTest::faultySettingsFile() {
    QFETCH(QString, content);
    QFETCH(QString, message);
    QFETCH(QRect, bounds);
    m_fixture->dir.write("pelmo.env", fromQt(content));
    m_fixture->addIndexFile("200501010000001", "A");

    auto window = m_fixture->makeWindow();
    // Comparing the whole list, not just its first entry, also shows that the fault is reported
    // once and no second error follows.
    QCOMPARE(m_fixture->boxes.errors, QStringList{toQt(window->state().SettingsPath) + message});
    QCOMPARE(window->state().IndexDir, std::string("/rec/"));
    QCOMPARE(window->state().LastExportDir, std::string("/out/"));
    QCOMPARE(window->frameGeometry(), bounds);
    // The listing was skipped: the list keeps its empty state, the heading row and one blank row.
    QCOMPARE(window->grid().rowCount(), 2);
    QCOMPARE(heading(*window, 10), std::string());
}

void TMainWindowTest::unwritableSettingsOnClose() {
    auto window = m_fixture->makeWindow();
    window->show();
    bool closed = false;
    connect(window.get(), &TMainWindow::closed, this, [&closed] { closed = true; });
    // Only from here on does replacing a file fail, with the error of a read-only file system, so
    // the start itself is not disturbed.
    m_fixture->files.failReplacing(EROFS);
    window->FileExit1->trigger();
    QCOMPARE(m_fixture->boxes.errors.size(), 1);
    QVERIFY(m_fixture->boxes.errors.front().contains(toQt(m_fixture->dir.file("pelmo.env"))));
    // A failed save is reported but must not keep the user from leaving: the window still sends
    // its signal and disappears.
    QVERIFY(closed);
    QVERIFY(!window->isVisible());
}

void TMainWindowTest::resizeGivesColumn12TheSpareWidth() {
    // Two empty folders and the starting bounds; the loop adds widths for columns 1 to 12, which
    // makes the full 18 lines.
    std::string content = "\r\n\r\n192\r\n107\r\n319\r\n765\r\n";
    for (int column = 1; column <= 12; ++column) content += "20\r\n";
    m_fixture->dir.write("pelmo.env", content);
    auto window = m_fixture->makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // 1 for the line of column::Mark (set to 0 wide), 21 for each of column::Channel to
    // column::DataPath (the settings file's 20 pixels and a line), 1 for column::Filler's line.
    constexpr int kLaidOut = 1 + 11 * 21 + 1;
    // Read anew at each call, so it follows the resize below. The fixed part is 1 + 231 + 1 = 233
    // pixels; a viewport 700 wide would leave 467 for column 12.
    const auto spare = [&] { return window->StringGrid1->viewport()->width() - kLaidOut; };
    // The 20 stored for column 12 has no effect; the spare width replaces it.
    QCOMPARE(window->grid().columnWidth(12), spare());
    window->resize(window->width() + 100, window->height());
    QCOMPARE(window->grid().columnWidth(12), spare());
    QCOMPARE(window->StringGrid1->columnWidth(12), spare());
}

void TMainWindowTest::applicationTitle() {
    // These names and the icon belong to the application object, which lives for the whole run, so
    // init() does not undo them for a test that follows.
    setApplicationTitle();
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Tolvane"));
    // The desktop's window system appends a display name to every caption, so there is none.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
    // The desktop entry gives the task bar its name and icon; the icon is there without it.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tolvane"));
    QVERIFY(!QGuiApplication::windowIcon().isNull());
}

}  // namespace tolvane::test

// Provides main() with the application object the widgets need. Since the class with Q_OBJECT is
// defined in a source file, its generated code has to be included after it.
QTEST_MAIN(tolvane::test::TMainWindowTest)
#include "t_main_window_test.moc"
