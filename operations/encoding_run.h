// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/encoding_summary.h"

namespace tolvane {

class ProcessRunner;
class RecordingGrid;

// The window operations an encoding run needs: the settings dialog and its settings file, and
// the status line.
class EncodingWindows {
public:
    virtual ~EncodingWindows() = default;

    virtual void LoadDialogSettings() = 0;
    virtual void SaveDialogSettings() = 0;

    // Shows the encoder settings dialog modally; true when it ended with OK.
    virtual bool showEncoderDialog() = 0;
    [[nodiscard]] virtual std::string outputDirectory() const = 0;
    [[nodiscard]] virtual std::string options() const = 0;

    virtual void setStatusText(const std::string& text) = 0;
};

// The encode command: the settings dialog, then one encoder job after the other for each row
// marked exactly "*", top to bottom, the row count taken once, each job captioned with its place
// in the run ("エンコード中 (k/n): name"). An output directory that does not end in "/" gets
// one; an empty one runs nothing. A row whose export name is no plain file name is passed over,
// and a job that fails, does not start or is stopped does not stop the run; once the user asks
// to stop the rest, no further job starts. Every row that was not encoded is marked "x", so the
// rows left marked are those whose output is whole. At the end the status line names the one
// failed or stopped row, or their number when there were more. An encoder program the runner
// cannot find throws its IoError before the first job, and nothing runs.
EncodingSummary runEncoding(RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner);

}  // namespace tolvane
