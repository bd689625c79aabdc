// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_grid_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "catalogue/fixed_height_heading.h"
#include "catalogue/marked_row_delegate.h"
#include "catalogue/marks.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid_model.h"
#include "ui_support/japanese_fonts.h"

namespace tolvane {

namespace {

constexpr int kRowHeight = 14;
// Data row 1 is one pixel taller than the others. The list never has fewer than one data row,
// so that row, once sized, keeps its height through every reload.
constexpr int kFirstRowHeight = 15;

// An editor uses no function key, so the grid's handlers get them instead.
bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

}  // namespace

RecordingGridView::RecordingGridView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("StringGrid1"));
    setFont(gridFont());
    setShowGrid(false);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab and Shift+Tab move the focus to the next control, not to another cell.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The list keeps the desktop's window and text colours (a dark theme gives a dark list);
    // only marked rows have colours of their own.
    setItemDelegate(new MarkedRowDelegate(this, this));

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* heading = new FixedHeightHeading(kRowHeight + 1, this);
    setHorizontalHeader(heading);
    heading->setFont(gridFont());
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    heading->setMinimumSectionSize(0);
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->viewport()->installEventFilter(this);
    connect(heading, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { followSectionResize(column, newSize); });
}

void RecordingGridView::setGridModel(RecordingGridModel* model) {
    m_model = model;
    setModel(model);
    connect(model, &RecordingGridModel::gridColumnWidthChanged, this,
            &RecordingGridView::applyColumnWidth);
    for (int column = 0; column < RecordingGrid::kColumnCount; ++column) applyColumnWidth(column);
    verticalHeader()->resizeSection(0, kFirstRowHeight);
    setCurrentIndex(model->index(0, column::Channel));
    // A listing adds or removes rows and changes data; so do an edit and a deletion's marks.
    connect(model, &QAbstractItemModel::rowsInserted, this, &RecordingGridView::describeEmptyList);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RecordingGridView::describeEmptyList);
    connect(model, &QAbstractItemModel::dataChanged, this, &RecordingGridView::describeEmptyList);
    describeEmptyList();
}

QString RecordingGridView::emptyListHint() {
    return QStringLiteral(
        "このフォルダーには番組がありません。ファイル → 開く でフォルダーを選んでください");
}

void RecordingGridView::describeEmptyList() {
    const QString description = holdsRecordings(m_model->grid()) ? QString() : emptyListHint();
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

// The grid stays as it is, one blank row under the headings; the hint lies over its middle.
void RecordingGridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (m_model == nullptr || holdsRecordings(m_model->grid())) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, emptyListHint());
}

int RecordingGridView::currentGridRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? RecordingGridModel::gridRow(current) : 1;
}

int RecordingGridView::leftColumnInView() const {
    return std::max(columnAt(0), column::Channel);
}

void RecordingGridView::repaintAll() {
    horizontalHeader()->viewport()->repaint();
    viewport()->repaint();
}

// A 0-pixel column is not painted at all, so it is hidden rather than sized.
void RecordingGridView::applyColumnWidth(int column) {
    const int width = m_model->grid().columnWidth(column);
    m_applyingWidths = true;
    setColumnHidden(column, width <= 0);
    if (width > 0) horizontalHeader()->resizeSection(column, width);
    m_applyingWidths = false;
}

void RecordingGridView::followSectionResize(int column, int newSize) {
    if (m_applyingWidths || !m_model) return;
    m_model->grid().setColumnWidth(column, newSize);
}

// A cell too narrow for its text shows the whole text as a tooltip.
bool RecordingGridView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = visualRect(index);
    // The delegate draws the text one pixel in from the cell's left edge.
    if (index.isValid() && fontMetrics().horizontalAdvance(text) + 1 > cell.width()) {
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    } else {
        QToolTip::hideText();
    }
    return true;
}

void RecordingGridView::mousePressEvent(QMouseEvent* event) {
    pressData(event, false);
}

void RecordingGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    pressData(event, true);
}

// The grid handles a left press first (current cell, editor); other buttons move nothing. A
// double click arrives as a second press.
void RecordingGridView::pressData(QMouseEvent* event, bool doubleClick) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    if (event->button() == Qt::LeftButton) {
        if (doubleClick) {
            QTableView::mouseDoubleClickEvent(event);
        } else {
            QTableView::mousePressEvent(event);
        }
    }
    emit cellPressed(event->button(), index.column(), RecordingGridModel::gridRow(index));
}

void RecordingGridView::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
    // The window's own key handler never sees the grid's keys.
    event->accept();
}

bool RecordingGridView::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == horizontalHeader()->viewport() && press) {
        return pressHeading(static_cast<QMouseEvent*>(event));
    }
    if (event->type() == QEvent::KeyPress && watched != horizontalHeader()->viewport()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isFunctionKey(key->key())) {
            emit keyDown(key->key(), key->modifiers());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// A left press on a border resizes and does not sort; every other press on a heading sorts.
bool RecordingGridView::pressHeading(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    const bool left = event->button() == Qt::LeftButton;
    if (left && onHeadingBorder(x)) return false;
    const int column = horizontalHeader()->logicalIndexAt(x);
    if (column >= 0) emit cellPressed(event->button(), column, 0);
    return !left;
}

bool RecordingGridView::onHeadingBorder(int x) const {
    const QHeaderView* heading = horizontalHeader();
    const int column = heading->logicalIndexAt(x);
    if (column < 0) return false;
    const int grip = heading->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, heading);
    const int start = heading->sectionViewportPosition(column);
    const int end = start + heading->sectionSize(column);
    if (x > end - grip) return true;
    if (x >= start + grip) return false;
    // The start of a section is the border of the shown section before it, if any.
    for (int visual = heading->visualIndex(column) - 1; visual >= 0; --visual) {
        if (!heading->isSectionHidden(heading->logicalIndex(visual))) return true;
    }
    return false;
}

}  // namespace tolvane
