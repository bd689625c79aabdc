// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/encoding_run.h"

namespace tolvane {

class TEncOptionDlg;
class TMainWindow;

// The encoding run's windows: the main window's status line and its encoder settings dialog,
// with the dialog settings file the main window names.
class MainWindowEncoding final : public EncodingWindows {
public:
    MainWindowEncoding(TMainWindow& window, TEncOptionDlg& dialog);

    void LoadDialogSettings() override;
    void SaveDialogSettings() override;
    bool showEncoderDialog() override;
    [[nodiscard]] std::string outputDirectory() const override;
    [[nodiscard]] std::string options() const override;
    void setStatusText(const std::string& text) override;

private:
    TMainWindow& m_window;
    TEncOptionDlg& m_dialog;
};

}  // namespace tolvane
