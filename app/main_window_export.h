// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "operations/export_run.h"
#include "operations/throttled_export_view.h"
#include "ui_support/input_blocker.h"

namespace tolvane {

class TExportDlg;
class TMainWindow;

// The export's windows: the main window (caption, status line, directory picker, settings) and
// its progress dialog. The copy's progress reaches them through a throttle, so the dialog is
// painted a few times a second rather than at every block.
class MainWindowExport final : public ExportRunWindows {
public:
    MainWindowExport(TMainWindow& window, TExportDlg& dialog);

    void setStatusText(const std::string& text) override;
    void setLabels(const std::string& label1, const std::string& label2) override;
    void setCaption(const std::string& caption) override;
    void setProgress(int minimum, int maximum, int step, int position) override;
    void setProgressPosition(int position) override;
    void processPendingMessages() override;
    [[nodiscard]] bool cancelled() const override;

    [[nodiscard]] std::string caption() const override;
    void setPickerInitialDir(const std::string& directory) override;
    std::string pickDirectory() override;
    void setExportDialogVisible(bool visible) override;
    void setMainWindowEnabled(bool enabled) override;
    void resetCancelFlag() override;
    void saveMainSettings() override;
    [[nodiscard]] ExportView& copyProgress() override { return m_progress; }

private:
    TMainWindow& m_window;
    TExportDlg& m_dialog;
    // While the main window is disabled: it still takes the window manager's close request.
    std::optional<InputBlocker> m_onlyTheDialog;
    ThrottledExportView m_progress{*this};
};

}  // namespace tolvane
