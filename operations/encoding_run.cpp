// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_run.h"

#include <utility>
#include <vector>

#include "catalogue/marked_rows.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/encoder_command.h"
#include "operations/output_name.h"
#include "operations/process_runner.h"
#include "operations/run_report.h"
#include "platform/integer_conversion.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

// The output path is the directory and the export name joined; without its separator a typed
// directory would give a file beside it named after both.
std::string endedDirectory(std::string directory) {
    if (!directory.empty() && directory.back() != kPathSeparator) directory += kPathSeparator;
    return directory;
}

// A failed job does not stop the run; the report names it at the end, so the next job's status
// does not hide it.
RecordingProblem jobFailure(const std::string& exportName, int exitCode) {
    if (exitCode < 0) {
        return RecordingProblem(exportName +
                                ": エンコーダーが起動しなかったか、途中で止められました");
    }
    return RecordingProblem(exportName + ": エンコーダーが終了コード " + toText(exitCode) +
                            " で終わりました");
}

}  // namespace

RunReport runEncoding(const RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner) {
    windows.LoadDialogSettings();
    if (!windows.showEncoderDialog()) {
        windows.setStatusText("");
        return {};
    }
    windows.SaveDialogSettings();
    const std::string outputDirectory = endedDirectory(windows.outputDirectory());
    if (outputDirectory.empty()) return {};
    const std::string options = windows.options();
    RunReport report;
    bool encoderFound = false;
    forEachMarkedRow(grid, [&](int row) {
        const std::string& exportName = grid.cell(column::ExportName, row);
        const EncoderJob job{grid.cell(column::DataPath, row), outputDirectory, exportName,
                             options};
        const std::vector<std::string> argv = encoderArguments(job);
        // Once, before the first job: a missing encoder would skip every job without a word.
        if (!encoderFound) runner.requireProgram(argv.front());
        encoderFound = true;
        windows.setStatusText(exportName);
        // The output must lie directly in the output directory.
        if (RecordingProblem problem = outputNameProblem(exportName)) {
            report.add(std::move(problem));
            return;
        }
        const int exitCode = runner.run(argv, "エンコード中: " + exportName);
        if (exitCode != 0) report.add(jobFailure(exportName, exitCode));
    });
    if (!report.empty()) windows.setStatusText(report.statusText());
    return report;
}

}  // namespace tolvane
