// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/encoding_run.h"

namespace tolvane {

class TEncOptionDlg;
class TMainWindow;

// The encoding run's windows: the encoder settings dialog with its settings file, and the main
// window's status line.
class EncOptionDlgEncoding final : public EncodingWindows {
public:
    EncOptionDlgEncoding(TEncOptionDlg& dialog, TMainWindow& window,
                         std::string dialogSettingsPath);

    void LoadDialogSettings() override;
    void SaveDialogSettings() override;
    bool showEncoderDialog() override;
    [[nodiscard]] std::string outputDirectory() const override;
    [[nodiscard]] std::string options() const override;
    void setStatusText(const std::string& text) override;

private:
    TEncOptionDlg& m_dialog;
    TMainWindow& m_window;
    std::string m_dialogSettingsPath;
};

}  // namespace tolvane
