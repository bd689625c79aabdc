// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marked_row_delegate.h"

#include <QLineEdit>
#include <QPainter>

#include "catalogue/recording_grid_model.h"
#include "ui_support/single_line.h"

namespace tolvane {

namespace {
const QColor kNavy(0, 0, 128);
}  // namespace

MarkedRowDelegate::MarkedRowDelegate(QObject* keyFilter, QObject* parent)
    : QStyledItemDelegate(parent), m_keyFilter(keyFilter) {}

void MarkedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (!index.data(RecordingGridModel::MarkedRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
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
