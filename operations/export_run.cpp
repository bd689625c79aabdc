// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/export_run.h"

#include <utility>

#include "operations/recording_export.h"

namespace tolvane {

namespace {

// Puts the windows back as they were before the run, on every way out of it.
class ExportWindowsRestorer {
public:
    ExportWindowsRestorer(ExportRunWindows& windows, std::string caption)
        : m_windows(windows), m_caption(std::move(caption)) {}
    // Runs on a cancelled pick, on an exception and on a normal return, where the settings have
    // already been saved by then.
    ~ExportWindowsRestorer() {
        m_windows.setCaption(m_caption);
        m_windows.setExportDialogVisible(false);
        m_windows.setMainWindowEnabled(true);
    }
    ExportWindowsRestorer(const ExportWindowsRestorer&) = delete;
    ExportWindowsRestorer& operator=(const ExportWindowsRestorer&) = delete;

private:
    ExportRunWindows& m_windows;
    std::string m_caption;
};

}  // namespace

RunReport runExport(const RecordingGrid& grid, std::string& lastExportDir,
                    const DiskServices& services, ExportRunWindows& windows) {
    // Read before the copy can change it, because this text is both the base for the progress
    // captions and what the restorer puts back.
    const std::string caption = windows.caption();
    if (!lastExportDir.empty()) windows.setPickerInitialDir(lastExportDir);
    const std::string pickedDir = windows.pickDirectory();
    windows.setExportDialogVisible(true);
    windows.setMainWindowEnabled(false);
    const ExportWindowsRestorer restorer(windows, caption);
    // A cancel left over from an earlier run must not carry into this one.
    windows.resetCancelFlag();
    // A cancelled pick leaves lastExportDir and the saved settings untouched; the restorer still
    // undoes the window changes.
    if (pickedDir.empty()) return {};
    RunReport report =
        exportMarkedRecordings(grid, pickedDir, caption, services, windows.copyProgress());
    if (!report.empty()) windows.setStatusText(report.statusText());
    // Set before the save, which is passed no directory of its own. Recordings listed in the
    // report do not prevent this.
    lastExportDir = pickedDir;
    windows.saveMainSettings();
    return report;
}

}  // namespace tolvane
