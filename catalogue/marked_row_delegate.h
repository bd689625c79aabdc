// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStyledItemDelegate>

namespace tolvane {

// Paints a marked row white on navy across its whole width, the text 1 pixel in from the cell's
// corner; other cells keep the grid's look. Every editor it makes gets keyFilter installed.
class MarkedRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    MarkedRowDelegate(QObject* keyFilter, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    QObject* m_keyFilter;  // not owned
};

}  // namespace tolvane
