// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "operations/export_run.h"
#include "operations/input_blocker.h"

namespace tolvane {

class TExportDlg;

// What the export run needs of the main window, given by its owner.
struct MainWindowHooks {
    std::function<std::string()> caption;
    std::function<void(const std::string&)> setCaption;
    std::function<void(const std::string&)> setStatusText;
    std::function<void(const std::string&)> setPickerInitialDir;
    std::function<std::string()> pickDirectory;
    std::function<void(bool)> setEnabled;
    std::function<void()> saveMainSettings;
};

// The export's windows: the progress dialog plus the main window's parts.
class DialogExportWindows final : public ExportRunWindows {
public:
    DialogExportWindows(TExportDlg& dialog, MainWindowHooks mainWindow);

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

private:
    TExportDlg& m_dialog;
    MainWindowHooks m_mainWindow;
    // While the main window is disabled: it still takes the window manager's close request.
    std::optional<InputBlocker> m_onlyTheDialog;
};

}  // namespace tolvane
