// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/run_report.h"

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
// marked exactly "*", top to bottom, the row count taken once. An output directory that does
// not end in "/" gets one; an empty one runs nothing. A row whose export name is no plain file
// name is passed over, and a job that fails or does not start does not stop the run; at the end
// the status line names the one such row, or their number when there were more, and the
// returned report's errorText() is what the error box lists. An encoder program the runner
// cannot find throws its IoError before the first job, and nothing runs.
RunReport runEncoding(const RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner);

}  // namespace tolvane
