// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_grid_model.h"

#include <QColor>

#include "catalogue/marks.h"
#include "catalogue/recording_columns.h"
#include "ui_support/qt_text.h"

namespace tolvane {

// Presents a RecordingGrid to Qt views with the heading row split off as header data, so model row
// 0 is grid row 1. The model is the grid's observer for its whole life, so the grid must outlive
// it. Changes to the grid arrive as observer calls and leave as Qt signals, while a user's edit
// goes through setData into the grid and comes back as cellChanged. m_shownRows is the row count
// views have been told of, and it can differ from the grid's while changes are held back.
RecordingGridModel::RecordingGridModel(RecordingGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_shownRows(grid.rowCount() - 1) {
    m_grid.setObserver(this);
}

// The grid holds only a raw pointer to its observer, which would dangle after this.
RecordingGridModel::~RecordingGridModel() {
    m_grid.setObserver(nullptr);
}

int RecordingGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int RecordingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordingGrid::kColumnCount;
}

namespace {

// A deleted row is greyed and one that failed shows in the error colour; others keep the view's.
QVariant rowForeground(RowLook look) {
    if (look == RowLook::Deleted) return QColor(128, 128, 128);
    if (look == RowLook::DeletionFailed) return QColor(192, 0, 0);
    return {};
}

}  // namespace

QVariant RecordingGridModel::data(const QModelIndex& index, int role) const {
    // While changes are held back the grid may already be shorter than the model says, and reading
    // a missing row would throw.
    if (!index.isValid() || gridRow(index) >= m_grid.rowCount()) return {};
    if (role == MarkedRole) return isMarked(m_grid, gridRow(index));
    if (role == Qt::ForegroundRole) return rowForeground(rowLook(m_grid, gridRow(index)));
    // The mark shows only as colour, so assistive tools read it from each cell's description.
    if (role == Qt::AccessibleDescriptionRole) {
        return isMarked(m_grid, gridRow(index)) ? QStringLiteral("マーク済み") : QString();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return toQt(m_grid.cell(index.column(), gridRow(index)));
}

QVariant RecordingGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= RecordingGrid::kColumnCount) return {};
    if (role == Qt::AccessibleTextRole) return unshownHeadingName(section);
    if (role != Qt::DisplayRole) return {};
    return toQt(m_grid.cell(section, 0));
}

// The mark column and the filler have no heading to read; a screen reader moving through the
// list still names them. Empty elsewhere, so the heading's own text is read.
QVariant RecordingGridModel::unshownHeadingName(int section) const {
    if (!m_grid.cell(section, 0).empty()) return {};
    if (section == column::Mark) return QStringLiteral("マーク");
    if (section == column::Filler) return QStringLiteral("余白");
    return {};
}

Qt::ItemFlags RecordingGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return isEditableColumn(index.column()) ? shown | Qt::ItemIsEditable : shown;
}

bool RecordingGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // No signal is emitted here, because setCell reports back through cellChanged.
    m_grid.setCell(index.column(), gridRow(index), fromQt(value.toString()));
    return true;
}

// Model rows are one less than grid rows. Growing the grid from 2 to 5 rows inserts model rows 1
// to 3, and cutting it from 5 to 2 removes the same ones.
void RecordingGridModel::rowCountAboutToChange(int oldCount, int newCount) {
    m_inserting = newCount > oldCount;
    if (m_inserting) {
        beginInsertRows({}, oldCount - 1, newCount - 2);
    } else {
        beginRemoveRows({}, newCount - 1, oldCount - 2);
    }
}

void RecordingGridModel::rowCountChanged() {
    // Updated between Qt's begin and end calls, so that rowCount() gives the new count when views
    // react to the end.
    m_shownRows = m_grid.rowCount() - 1;
    if (m_inserting) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
}

void RecordingGridModel::cellChanged(int column, int row) {
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // A mark changes how the whole row looks.
    const int first = column == column::Mark ? 0 : column;
    const int last = column == column::Mark ? RecordingGrid::kColumnCount - 1 : column;
    emit dataChanged(index(row - 1, first), index(row - 1, last));
}

// Told after the sort, too late for layoutAboutToBeChanged; rows keep their numbers, texts move.
void RecordingGridModel::rowsRearranged() {
    if (rowCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, RecordingGrid::kColumnCount - 1));
}

// The grid has already changed, so only the difference in count is inserted or removed at the end
// of the list: 10 shown rows and 7 now remove model rows 7 to 9. The rows that remain may hold
// other texts, so all of them and the headings are then reported as changed.
void RecordingGridModel::gridChanged() {
    const int rows = m_grid.rowCount() - 1;
    if (rows > m_shownRows) {
        beginInsertRows({}, m_shownRows, rows - 1);
        m_shownRows = rows;
        endInsertRows();
    } else if (rows < m_shownRows) {
        beginRemoveRows({}, rows, m_shownRows - 1);
        m_shownRows = rows;
        endRemoveRows();
    }
    emit headerDataChanged(Qt::Horizontal, 0, RecordingGrid::kColumnCount - 1);
    rowsRearranged();
}

}  // namespace tolvane
