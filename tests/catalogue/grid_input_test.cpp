// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolTip>

#include "app/t_main_window.h"
#include "catalogue/recording_grid_view.h"
#include "tests/support_ui/window_fixture.h"
#include "ui_support/japanese_fonts.h"

namespace tolvane::test {

namespace {

// After the listing, rows 1 to 3 hold "C", "B" and "A" (descending by index file name).
constexpr int kRows = 3;

}  // namespace

// Drives the list of a real, shown main window with synthetic mouse and key events and reads the
// result from the grid's cells or from painted pixels. Qt Test calls init() and cleanup() around
// each test and each data row, so changes to marks, titles and widths don't carry over.
class GridInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toggle_data();
    void toggle();
    void headingPress_data();
    void headingPress();
    void headingBorder();
    void pressOutsideTheCells();
    void rightPressOnADataRow();
    void doubleClickLeavesTheMark();
    void keysWhileEditing();
    void pastedLineBreaksAreDropped();
    void f1WhileEditingKeepsWhatWasTyped();
    void markedRowPainting();
    void darkPaletteGivesADarkList();
    void cellsPaintAsTheStylePaintsThem_data();
    void cellsPaintAsTheStylePaintsThem();
    void clippedCellShowsItsTextAsATooltip();

private:
    [[nodiscard]] RecordingGridView& view() { return *m_window->StringGrid1; }
    [[nodiscard]] RecordingGrid& grid() { return m_window->grid(); }
    // Grid row 0 holds the headings, while the model counts data rows from 0, so grid row 2 is
    // model row 1.
    [[nodiscard]] QModelIndex indexOf(int gridRow, int column) {
        return view().model()->index(gridRow - 1, column);
    }
    [[nodiscard]] QPoint cellPoint(int gridRow, int column) {
        return view().visualRect(indexOf(gridRow, column)).center();
    }
    // A pixel of the title cell away from its text, on the painted image of the viewport.
    [[nodiscard]] QColor pixelNearTitleEnd(const QImage& image, int gridRow) {
        // Column 3 is the title. Two pixels in from the right edge and one up from the bottom is
        // clear of the short titles, so the pixel shows the background.
        const QRect cell = view().visualRect(indexOf(gridRow, 3));
        return image.pixelColor(cell.right() - 2, cell.bottom() - 1);
    }
    [[nodiscard]] QPoint headingPoint(int column) {
        const QHeaderView* heading = view().horizontalHeader();
        return {heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                heading->height() / 2};
    }
    [[nodiscard]] std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (int row = 1; row <= kRows; ++row) result.push_back(grid().cell(3, row));
        return result;
    }
    void pressHeading(Qt::MouseButton button, QPoint point) {
        // Mouse events go to the viewport, as it is the viewport of a scroll area such as the
        // heading that receives them.
        QTest::mousePress(view().horizontalHeader()->viewport(), button, {}, point);
        QTest::mouseRelease(view().horizontalHeader()->viewport(), button, {}, point);
    }

    std::unique_ptr<WindowFixture> m_fixture;
    // Declared after the fixture so that it is destroyed first: the window works on the services
    // the fixture owns.
    std::unique_ptr<TMainWindow> m_window;
};

// The list's fonts as the program sets them up, so that cells are drawn with its real metrics.
void GridInputTest::initTestCase() {
    installJapaneseFontSubstitutes();
}

void GridInputTest::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_fixture->addIndexFile("200501010000001", "A");
    m_fixture->addIndexFile("200501010000002", "B");
    m_fixture->addIndexFile("200501010000003", "C");
    m_window = m_fixture->makeWindow();
    m_window->show();
    // Positions of cells and headings and the grabbed images are only dependable once the window
    // is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The tests name rows by number, so the starting order is checked before each of them.
    QCOMPARE(titles(), (std::vector<std::string>{"C", "B", "A"}));
}

void GridInputTest::cleanup() {
    // No test in this class expects an error box, so one that appears fails the test that caused
    // it.
    QVERIFY(m_fixture->boxes.errors.isEmpty());
    // The window goes before the fixture whose services it uses.
    m_window.reset();
    m_fixture.reset();
}

void GridInputTest::toggle_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("byKey");
    // Only "*" is cleared by a toggle. An empty cell and the other two marks, "-" and "x", all
    // become "*".
    const QString marks[][2] = {{{}, QStringLiteral("*")},
                                {QStringLiteral("*"), {}},
                                {QStringLiteral("-"), QStringLiteral("*")},
                                {QStringLiteral("x"), QStringLiteral("*")}};
    // Two ways of toggling times four starting marks give eight rows.
    for (bool byKey : {false, true}) {
        for (const auto& mark : marks) {
            const QString name =
                (byKey ? QStringLiteral("F1 on '") : QStringLiteral("click on '")) + mark[0] +
                QLatin1Char('\'');
            QTest::newRow(name.toUtf8().constData()) << mark[0] << mark[1] << byKey;
        }
    }
}

void GridInputTest::toggle() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, byKey);
    grid().setCell(0, 2, before.toStdString());
    // Kept to show that changing a mark leaves every column as wide as it was.
    const auto widths = grid().columnWidths();
    if (byKey) {
        view().setCurrentIndex(indexOf(2, 4));
        // Alt is held to show that F1 toggles with a modifier down too.
        QTest::keyClick(&view(), Qt::Key_F1, Qt::AltModifier);
    } else {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellPoint(2, 4));
    }
    QCOMPARE(QString::fromStdString(grid().cell(0, 2)), after);
    // Row 1 must stay unmarked: only the row that was clicked or is current changes.
    QCOMPARE(grid().cell(0, 1), std::string());
    QCOMPARE(grid().columnWidths(), widths);
}

void GridInputTest::headingPress_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void GridInputTest::headingPress() {
    QFETCH(int, button);
    pressHeading(Qt::MouseButton(button), headingPoint(3));
    // The first press on a new column sorts it descending, which is the order the rows already
    // had. The arrow is therefore the only sign that the sort moved here from column 10.
    QCOMPARE(grid().cell(3, 0), std::string("▼番組名"));
    QCOMPARE(grid().cell(10, 0), std::string("インデックスファイル名"));
    QCOMPARE(titles(), (std::vector<std::string>{"C", "B", "A"}));
    pressHeading(Qt::MouseButton(button), headingPoint(3));
    QCOMPARE(grid().cell(3, 0), std::string("▲番組名"));
    // A second press on the same column reverses the order.
    QCOMPARE(titles(), (std::vector<std::string>{"A", "B", "C"}));
}

void GridInputTest::headingBorder() {
    const QHeaderView* heading = view().horizontalHeader();
    // The last pixel of section 3, where a left press takes hold of the border to resize the
    // column instead of sorting by it.
    const QPoint border(heading->sectionViewportPosition(3) + heading->sectionSize(3) - 1,
                        heading->height() / 2);
    pressHeading(Qt::LeftButton, border);
    QCOMPARE(grid().cell(3, 0), std::string("番組名"));
    QCOMPARE(grid().cell(10, 0), std::string("▼インデックスファイル名"));
    // The right button does not resize, so at the same point it sorts.
    pressHeading(Qt::RightButton, border);
    QCOMPARE(grid().cell(3, 0), std::string("▼番組名"));
}

void GridInputTest::pressOutsideTheCells() {
    // Shrinks the columns so that the viewport has empty space to their right: columns 1 to 11
    // take 20 pixels each, 220 together, and column 12 is then set to 0.
    for (int column = 1; column < 13; ++column) grid().setColumnWidth(column, 20);
    grid().setColumnWidth(12, 0);
    const int rightOfLast = view().horizontalHeader()->length() + 5;
    const int belowLast = view().visualRect(indexOf(kRows, 1)).bottom() + 5;
    pressHeading(Qt::LeftButton, QPoint(rightOfLast, 5));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, QPoint(30, belowLast));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, QPoint(rightOfLast, 5));
    // The sort stays on column 10, and below no row has gained a mark.
    QCOMPARE(grid().cell(10, 0), std::string("▼インデックスファイル名"));
    for (int row = 1; row <= kRows; ++row) QCOMPARE(grid().cell(0, row), std::string());
}

void GridInputTest::rightPressOnADataRow() {
    // Row 1 is made current first, so that a right press on row 3 that moved the current row would
    // show.
    view().setCurrentIndex(indexOf(1, 1));
    QTest::mouseClick(view().viewport(), Qt::RightButton, {}, cellPoint(3, 4));
    QCOMPARE(grid().cell(0, 3), std::string());
    QCOMPARE(view().currentGridRow(), 1);
}

void GridInputTest::doubleClickLeavesTheMark() {
    // Starting from "*", a single toggle would leave the cell empty, so the double click must have
    // no net effect on the mark.
    grid().setCell(0, 2, "*");
    // Through the window, so the double click arrives as the window system delivers it.
    const QPoint at = view().viewport()->mapTo(m_window.get(), cellPoint(2, 4));
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(grid().cell(0, 2), std::string("*"));
}

void GridInputTest::keysWhileEditing() {
    view().setCurrentIndex(indexOf(2, 9));
    view().edit(indexOf(2, 9));
    // Item views make their cell editors children of the viewport, which is how the open editor is
    // found.
    auto* editor = view().viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The keys go to the editor, which has the focus while a cell is edited, yet the list must
    // still act on them.
    QTest::keyClick(editor, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(grid().cell(0, 2), std::string("*"));
    QTest::keyClick(editor, Qt::Key_F12, Qt::ShiftModifier);
    // The list's paths are relative to the start directory; the desktop gets them absolute.
    QCOMPARE(m_fixture->opened, std::vector<std::string>{m_fixture->files.currentDirectory() + "/" +
                                                         grid().cell(11, 2)});
    QVERIFY(editor->isVisible());
    // F5 reloads, which clears every mark and closes the editor with its row.
    m_fixture->addIndexFile("200501010000004", "D");
    QTest::keyClick(editor, Qt::Key_F5);
    // The heading row and four index files make five rows: 3 + 2.
    QCOMPARE(grid().rowCount(), kRows + 2);
    QCOMPARE(grid().cell(0, 2), std::string());
}

void GridInputTest::pastedLineBreaksAreDropped() {
    view().setCurrentIndex(indexOf(2, 9));
    view().edit(indexOf(2, 9));
    auto* editor = view().viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Selects the old text so that the paste replaces it and the result is exactly the pasted
    // text.
    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("two\r\nlines\n"));
    // Both the CR LF in the middle and the LF at the end go, without a space in their place.
    editor->paste();
    QCOMPARE(editor->text(), QStringLiteral("twolines"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid().cell(9, 2), std::string("twolines"));  // committed once Return is handled
}

void GridInputTest::f1WhileEditingKeepsWhatWasTyped() {
    view().setCurrentIndex(indexOf(2, 9));
    view().edit(indexOf(2, 9));
    auto* editor = view().viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    // F1 changes the mark in the row being edited. If that led the view to refill the editor from
    // the model, the typed text would be lost.
    QTest::keyClick(editor, Qt::Key_F1);
    QCOMPARE(grid().cell(0, 2), std::string("*"));
    QCOMPARE(editor->text(), QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return hands the text over through the event loop, so the cell is polled rather than read at
    // once.
    QTRY_COMPARE(grid().cell(9, 2), std::string("typed"));
}

void GridInputTest::markedRowPainting() {
    grid().setCell(0, 1, "*");
    const QImage image = view().viewport()->grab().toImage();
    // Row 1 carries the mark and row 2 does not, so one image shows both backgrounds.
    QCOMPARE(pixelNearTitleEnd(image, 1), QColor(0, 0, 128));
    QCOMPARE(pixelNearTitleEnd(image, 2), QColor(Qt::white));
}

// The list's window and text colours are the desktop's; a marked row keeps navy with white.
void GridInputTest::darkPaletteGivesADarkList() {
    QPalette dark = view().palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    view().setPalette(dark);
    grid().setCell(0, 1, "*");
    const QImage image = view().viewport()->grab().toImage();
    QCOMPARE(pixelNearTitleEnd(image, 1), QColor(0, 0, 128));
    // The unmarked row follows the Base colour set above, whereas the navy of the marked row stays
    // the same under any palette.
    QCOMPARE(pixelNearTitleEnd(image, 2), QColor(30, 30, 30));
}

namespace {

QImage paintedCell(const QAbstractItemDelegate& delegate, QStyleOptionViewItem option,
                   const QModelIndex& index) {
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // Starts from a known colour, so that pixels a delegate leaves alone compare equal in both
    // images.
    image.fill(Qt::white);
    // The image is only as large as the cell, so the cell is drawn at its origin. The option is a
    // copy and the caller's rectangle stays as it was.
    option.rect.moveTo(0, 0);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

}  // namespace

// The list's own drawing of a cell's text lands on the pixels the style's own would.
void GridInputTest::cellsPaintAsTheStylePaintsThem_data() {
    QTest::addColumn<int>("height");
    // The state flags travel as an int, which test data can hold without registering a type, and
    // are cast back in the test.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("text");
    // The row named "plain" is the base, and the others change one thing about it, so a failing
    // row points at its cause.
    const int plain = QStyle::State_Enabled | QStyle::State_Active;
    const QString japanese = QStringLiteral("世界の車窓から 第365回 ｱﾆﾒ (日)");
    QTest::newRow("plain") << 14 << plain << QString() << japanese;
    QTest::newRow("first row's height") << 15 << plain << QString() << japanese;
    QTest::newRow("taller") << 20 << plain << QString() << japanese;
    QTest::newRow("selected") << 14 << (plain | QStyle::State_Selected) << QString() << japanese;
    QTest::newRow("inactive window") << 14 << int(QStyle::State_Enabled) << QString() << japanese;
    QTest::newRow("disabled") << 14 << int(QStyle::State_Active) << QString() << japanese;
    QTest::newRow("focused") << 14 << (plain | QStyle::State_HasFocus) << QString() << japanese;
    // Only "-" and "x" are tried as marks. A row marked "*" is painted navy by the list and could
    // not match the style's own drawing.
    QTest::newRow("deleted row") << 14 << plain << QStringLiteral("-") << japanese;
    QTest::newRow("failed deletion") << 14 << plain << QStringLiteral("x") << japanese;
    QTest::newRow("wider than the cell")
        << 14 << plain << QString() << QString(80, QLatin1Char('W'));
    QTest::newRow("empty") << 14 << plain << QString() << QString();
}

void GridInputTest::cellsPaintAsTheStylePaintsThem() {
    QFETCH(int, height);
    QFETCH(int, state);
    QFETCH(QString, mark);
    QFETCH(QString, text);
    grid().setCell(0, 1, mark.toStdString());
    grid().setCell(3, 1, text.toStdString());
    QStyleOptionViewItem option;
    // Must come before the assignments below, as it sets the state and the rectangle from the
    // viewport and would overwrite them.
    option.initFrom(view().viewport());
    option.widget = &view();
    option.font = view().font();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view().textElideMode();
    option.showDecorationSelected = true;  // as a table view has it
    option.state = QStyle::State(state);
    option.rect = QRect(0, 0, view().columnWidth(3), height);
    // A plain delegate paints the same model index through the widget's style, which makes it the
    // reference to compare with.
    const QStyledItemDelegate theStyles;
    QCOMPARE(paintedCell(*view().itemDelegate(), option, indexOf(1, 3)),
             paintedCell(theStyles, option, indexOf(1, 3)));
}

void GridInputTest::clippedCellShowsItsTextAsATooltip() {
    // Sixty wide letters overflow the title column in row 1, while the single letter in row 2
    // fits.
    const std::string longTitle(60, 'W');
    grid().setCell(3, 1, longTitle);
    grid().setCell(3, 2, "W");
    const auto askForTooltip = [this](int gridRow) {
        const QPoint at = view().visualRect(indexOf(gridRow, 3)).center();
        // Sending the event directly spares the test from hovering until Qt asks for a tooltip
        // itself.
        QHelpEvent help(QEvent::ToolTip, at, view().viewport()->mapToGlobal(at));
        QApplication::sendEvent(view().viewport(), &help);
    };
    askForTooltip(1);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromStdString(longTitle));
    askForTooltip(2);  // the text fits: the tooltip goes
    // Qt may hide a tooltip after a short delay, so this waits for it to go.
    QTRY_VERIFY(!QToolTip::isVisible());
}

}  // namespace tolvane::test

// Supplies main() with a QApplication and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tolvane::test::GridInputTest)
#include "grid_input_test.moc"
