// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_run.h"

#include "catalogue/recording_grid.h"
#include "operations/encoder_command.h"
#include "operations/process_runner.h"

namespace tolvane {

namespace {
constexpr int kMarkColumn = 0;
constexpr int kExportNameColumn = 9;
constexpr int kDataFileColumn = 11;
}  // namespace

void runEncoding(const RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner) {
    windows.LoadDialogSettings();
    if (!windows.showEncoderDialog()) {
        windows.setStatusText("");
        return;
    }
    windows.SaveDialogSettings();
    const std::string outputDirectory = windows.outputDirectory();
    if (outputDirectory.empty()) return;
    const std::string options = windows.options();
    const int rowCount = grid.rowCount();
    for (int row = 1; row < rowCount; ++row) {
        if (grid.cell(kMarkColumn, row) != "*") continue;
        const std::string& exportName = grid.cell(kExportNameColumn, row);
        windows.setStatusText(exportName);
        const EncoderJob job{grid.cell(kDataFileColumn, row), outputDirectory, exportName, options};
        (void)runner.run(encoderArguments(job));
    }
}

}  // namespace tolvane
