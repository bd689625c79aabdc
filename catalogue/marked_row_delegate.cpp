// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marked_row_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <utility>

#include "catalogue/recording_grid_model.h"
#include "ui_support/single_line.h"

namespace tolvane {

namespace {

const QColor kNavy(0, 0, 128);

// A cell of one line of text and nothing else, whose text area is the whole cell, as a table's
// cells have it: neither the current (selected) cell nor one being edited, with no icon, check
// box, wrapping or eliding.
bool isPlainTextCell(const QStyleOptionViewItem& option) {
    constexpr QStyleOptionViewItem::ViewItemFeatures kOtherFeatures =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
        QStyleOptionViewItem::HasDecoration;
    constexpr QStyle::State kOtherStates =
        QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_Editing;
    return option.showDecorationSelected && !(option.state & kOtherStates) &&
           !(option.features & kOtherFeatures) && option.textElideMode == Qt::ElideNone;
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// The text as one line of the area's width, aligned across it as the option says.
void layOutOneLine(QTextLayout& layout, const QStyleOptionViewItem& option, int width) {
    QTextOption layoutOption;
    layoutOption.setWrapMode(QTextOption::ManualWrap);
    layoutOption.setTextDirection(option.direction);
    layoutOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(layoutOption);
    layout.beginLayout();
    layout.createLine().setLineWidth(width);
    layout.endLayout();
}

// The top of a line of lineHeight aligned in area as the option says, rounded as the style
// rounds it.
int lineTop(const QRect& area, qreal lineHeight, const QStyleOptionViewItem& option) {
    const QSize line(area.width(), qRound(lineHeight));
    return QStyle::alignedRect(option.direction, option.displayAlignment, line, area).top();
}

// Draws a plain cell's text where and as the style's item view draws it, within the text area
// less the focus frame's margin, from one layout of the text: the style lays it out again for
// every rectangle it asks about.
void drawCellText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text,
                  const QStyle* style) {
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget)
                           .adjusted(margin, 0, -margin, 0);
    QTextLayout layout(text, option.font);
    layOutOneLine(layout, option, area.width());
    painter->setPen(option.palette.color(colourGroup(option), QPalette::Text));
    const int top = lineTop(area, layout.lineAt(0).height(), option);
    layout.draw(painter, QPointF(area.left(), top));
}

}  // namespace

MarkedRowDelegate::MarkedRowDelegate(QObject* keyFilter, QObject* parent)
    : QStyledItemDelegate(parent), m_keyFilter(keyFilter) {}

void MarkedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (!index.data(RecordingGridModel::MarkedRole).toBool()) {
        paintUnmarked(painter, option, index);
        return;
    }
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, kNavy);
    painter->setPen(Qt::white);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(1, 1, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// The style draws the cell without its text, and the text is drawn from one layout: the style
// alone would lay the text out four times to find the rectangles of a cell that has only text.
void MarkedRowDelegate::paintUnmarked(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!isPlainTextCell(cell)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    const QString text = std::exchange(cell.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    if (text.isEmpty()) return;
    painter->save();
    painter->setClipRect(cell.rect);
    drawCellText(painter, cell, text, style);
    painter->restore();
}

QWidget* MarkedRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) editor->installEventFilter(m_keyFilter);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) keepSingleLine(field);
    return editor;
}

void MarkedRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* field = qobject_cast<QLineEdit*>(editor); field && field->isModified()) return;
    QStyledItemDelegate::setEditorData(editor, index);
}

}  // namespace tolvane
