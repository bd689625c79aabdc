// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_run.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "catalogue/marked_rows.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/encoder_command.h"
#include "operations/output_name.h"
#include "operations/process_runner.h"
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

// The rows to encode, gathered first so that each job can say how many there are.
std::vector<int> markedRows(const RecordingGrid& grid) {
    std::vector<int> rows;
    forEachMarkedRow(grid, [&](int row) { rows.push_back(row); });
    return rows;
}

std::string jobTitle(std::size_t place, std::size_t count, const std::string& exportName) {
    return "エンコード中 (" + toText(static_cast<std::int64_t>(place)) + "/" +
           toText(static_cast<std::int64_t>(count)) + "): " + exportName;
}

// "x" is what a failed deletion leaves too: painted as an error, and no longer taken by the
// next deletion, so that a source whose output is not whole stays on the disk.
constexpr const char* kNotDone = "x";

}  // namespace

EncodingSummary runEncoding(RecordingGrid& grid, EncodingWindows& windows, ProcessRunner& runner) {
    windows.LoadDialogSettings();
    if (!windows.showEncoderDialog()) {
        windows.setStatusText("");
        return {};
    }
    windows.SaveDialogSettings();
    const std::string outputDirectory = endedDirectory(windows.outputDirectory());
    if (outputDirectory.empty()) return {};
    const std::string options = windows.options();
    const std::vector<int> rows = markedRows(grid);
    EncodingSummary summary;
    bool stopRest = false;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const int row = rows[index];
        const std::string exportName = grid.cell(column::ExportName, row);
        const auto note = [&](JobEnd end, std::string message) {
            if (end != JobEnd::Encoded) grid.setCell(column::Mark, row, kNotDone);
            summary.add(exportName, end, std::move(message));
        };
        if (stopRest) {
            note(JobEnd::NotStarted, exportName + ": 始めませんでした");
            continue;
        }
        const EncoderJob job{grid.cell(column::DataPath, row), outputDirectory, exportName,
                             options};
        const std::vector<std::string> argv = encoderArguments(job);
        // Once, before the first job: a missing encoder would fail every job the same way.
        if (index == 0) runner.requireProgram(argv.front());
        windows.setStatusText(exportName);
        // The output must lie directly in the output directory.
        if (RecordingProblem problem = outputNameProblem(exportName)) {
            note(JobEnd::Failed, problem.message());
            continue;
        }
        const JobResult result = runner.run(argv, jobTitle(index + 1, rows.size(), exportName));
        note(jobEnd(result), jobEndMessage(exportName, result));
        stopRest = result.stopRest;
    }
    if (!summary.problems().empty()) windows.setStatusText(summary.problems().statusText());
    return summary;
}

}  // namespace tolvane
