// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStyledItemDelegate>

namespace tolvane {

// Paints a marked row white on navy across its whole width, the text 1 pixel in from the cell's
// corner; other cells keep the grid's look. Every editor it makes gets keyFilter installed and
// keeps to one line.
class MarkedRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    MarkedRowDelegate(QObject* keyFilter, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Leaves an editor the user has typed into alone: a mark toggled while editing changes the
    // whole row, and the view would otherwise put the cell's old text back into the editor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    void paintUnmarked(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;

    QObject* m_keyFilter;  // not owned
};

}  // namespace tolvane
