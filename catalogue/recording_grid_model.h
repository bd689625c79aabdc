// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>

#include "catalogue/recording_grid.h"

namespace tolvane {

// Shows a RecordingGrid: grid row 0 is the horizontal header, model row r is grid row r + 1.
// Follows every change of the grid; edits of columns 1 to 12 write the grid.
class RecordingGridModel final : public QAbstractTableModel, private GridObserver {
    Q_OBJECT

public:
    // True for the cells of a marked row.
    static constexpr int MarkedRole = Qt::UserRole + 1;

    explicit RecordingGridModel(RecordingGrid& grid, QObject* parent = nullptr);
    ~RecordingGridModel() override;

    [[nodiscard]] RecordingGrid& grid() { return m_grid; }
    [[nodiscard]] static int gridRow(const QModelIndex& index) { return index.row() + 1; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The grid changed the width of a column; a view follows it.
    void gridColumnWidthChanged(int column);

private:
    void rowCountAboutToChange(int oldCount, int newCount) override;
    void rowCountChanged() override;
    void cellChanged(int column, int row) override;
    void rowsRearranged() override;
    void columnWidthChanged(int column) override { emit gridColumnWidthChanged(column); }
    void gridChanged() override;
    QVariant unshownHeadingName(int section) const;

    RecordingGrid& m_grid;
    // The data rows the views were told of; while the grid holds back its changes it may have
    // more or fewer.
    int m_shownRows = 0;
    bool m_inserting = false;
};

}  // namespace tolvane
