// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/export_view.h"
#include "operations/run_report.h"

namespace tolvane {

class RecordingGrid;
struct DiskServices;

// The window operations an export run needs beyond what the copy shows.
class ExportRunWindows : public ExportView {
public:
    [[nodiscard]] virtual std::string caption() const = 0;
    virtual void setPickerInitialDir(const std::string& directory) = 0;

    // Runs the directory picker; returns the picked directory ("" when cancelled).
    virtual std::string pickDirectory() = 0;

    virtual void setExportDialogVisible(bool visible) = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual void resetCancelFlag() = 0;
    virtual void saveMainSettings() = 0;

    // What the copy shows its progress through: these windows, or a throttle in front of them.
    [[nodiscard]] virtual ExportView& copyProgress() { return *this; }
};

// The whole export command: picks the target directory (starting from lastExportDir), exports
// the marked rows with the dialog shown and the main window disabled, then remembers and saves
// the picked directory. Caption, dialog and main window are restored also when an error ends
// the run; lastExportDir is then left as it was. Returns the recordings that got no whole export
// file; by then the status line names the one, or their number when there were more, and the
// report's errorText() is what the error box lists.
RunReport runExport(const RecordingGrid& grid, std::string& lastExportDir,
                    const DiskServices& services, ExportRunWindows& windows);

}  // namespace tolvane
