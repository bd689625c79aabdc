// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_run.h"

#include "catalogue/marked_rows.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/encoder_command.h"
#include "operations/process_runner.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

// The output path is the directory and the export name joined; without its separator a typed
// directory would give a file beside it named after both.
std::string endedDirectory(std::string directory) {
    if (!directory.empty() && directory.back() != kPathSeparator) directory += kPathSeparator;
    return directory;
}

}  // namespace

void runEncoding(const RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner) {
    windows.LoadDialogSettings();
    if (!windows.showEncoderDialog()) {
        windows.setStatusText("");
        return;
    }
    windows.SaveDialogSettings();
    const std::string outputDirectory = endedDirectory(windows.outputDirectory());
    if (outputDirectory.empty()) return;
    const std::string options = windows.options();
    forEachMarkedRow(grid, [&](int row) {
        const std::string& exportName = grid.cell(column::ExportName, row);
        windows.setStatusText(exportName);
        const EncoderJob job{grid.cell(column::DataPath, row), outputDirectory, exportName,
                             options};
        (void)runner.run(encoderArguments(job));
    });
}

}  // namespace tolvane
