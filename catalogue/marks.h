// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace tolvane {

class RecordingGrid;
class TextCollator;

// The mark that the operations act on; other marks ("", "-", "x") only tell what happened.
inline constexpr std::string_view kMarked = "*";
// What deletion leaves in the mark column: the recording is gone, or it stayed.
inline constexpr std::string_view kDeletedMark = "-";
inline constexpr std::string_view kDeletionFailedMark = "x";

// How a row shows its mark, so that deleted rows stand out while the list is not reloaded.
enum class RowLook { Plain, Marked, Deleted, DeletionFailed };

// The look of the row's mark; the exact texts count, anything else looks plain.
[[nodiscard]] RowLook rowLook(const RecordingGrid& grid, int row);

// True when the row's column::Mark is exactly "*".
[[nodiscard]] bool isMarked(const RecordingGrid& grid, int row);

// Turns "*" into "" and any other mark into "*".
void toggleMark(RecordingGrid& grid, int row);

// True when the data row lists a recording (its index file cell is filled); the one row that a
// list without recordings keeps lists none.
[[nodiscard]] bool isRecordingRow(const RecordingGrid& grid, int row);

// True when any data row lists a recording.
[[nodiscard]] bool holdsRecordings(const RecordingGrid& grid);

// Marks "*" every row that lists a recording, except those deletion marked "-": their index file
// is gone, so the next operation could not take them. The observer hears once.
void markAllRecordings(RecordingGrid& grid);

// Empties every "*" mark; "-" and "x" stay, as they tell what a deletion did. The observer hears
// once.
void unmarkAll(RecordingGrid& grid);

// A mouse press on cell (column, row), row 0 being the heading: a heading sorts by its column
// whatever the button; a left press on a data row toggles its mark. Cells outside the grid do
// nothing.
void pressCell(RecordingGrid& grid, int column, int row, bool leftButton,
               const TextCollator& collator);

}  // namespace tolvane
