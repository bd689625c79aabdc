// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

class RecordingGrid;
class TextCollator;

// Orders the data rows by column col as the list's exchange sort does (descending unless the
// heading starts with "▼"), compares with collator, and moves the marker to that heading.
void sort(RecordingGrid& grid, int col, const TextCollator& collator);

}  // namespace tolvane
