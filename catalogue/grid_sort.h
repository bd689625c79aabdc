// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

class RecordingGrid;
class TextCollator;

// What a sort may expect of a column's texts. The index paths a listing gives are those of one
// folder, whose names mostly collate in the order of their bytes: that order is checked first.
enum class LikelyOrder { Unknown, Bytes };

// Orders the data rows by column col as the list's exchange sort does (descending unless the
// heading starts with "▼"), compares with collator, and moves the marker to that heading. The
// order is the same whatever likely says.
void sort(RecordingGrid& grid, int col, const TextCollator& collator,
          LikelyOrder likely = LikelyOrder::Unknown);

}  // namespace tolvane
