// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTableView>

namespace tolvane {

class RecordingGridModel;

// The recording list's grid: one current cell, no selection of ranges, columns resized by
// dragging heading borders, data cells edited in place. It turns presses into grid cells
// (row 0 the heading) and passes its keys, also those of an open editor, to its handlers.
class RecordingGridView final : public QTableView {
    Q_OBJECT

public:
    explicit RecordingGridView(QWidget* parent = nullptr);

    // Shows the model's grid, keeping the view's column widths and the grid's in step.
    void setGridModel(RecordingGridModel* model);

    // The grid row of the current cell; data row 1 when there is none.
    [[nodiscard]] int currentGridRow() const;

    // The leftmost grid column in view, column::Channel at the least (the mark column is hidden).
    [[nodiscard]] int leftColumnInView() const;

    // Repaints every cell at once.
    void repaintAll();

    // The line the list shows, centred over its empty grid, while it lists no recording.
    [[nodiscard]] static QString emptyListHint();

signals:
    // A mouse button went down over cell (column, row) of the grid.
    void cellPressed(Qt::MouseButton button, int column, int row);
    // A key went down while the grid or one of its editors had the focus.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnWidth(int column);
    // Tells assistive tools the empty list's hint as the list's description.
    void describeEmptyList();
    void followSectionResize(int column, int newSize);
    void pressData(QMouseEvent* event, bool doubleClick);
    bool pressHeading(QMouseEvent* event);
    [[nodiscard]] bool onHeadingBorder(int x) const;

    RecordingGridModel* m_model = nullptr;  // not owned
    bool m_applyingWidths = false;
};

}  // namespace tolvane
