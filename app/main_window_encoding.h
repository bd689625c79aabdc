// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <string>

#include "operations/encoding_run.h"

namespace tolvane {

class TEncOptionDlg;
class TMainWindow;

// The encoding run's windows: the main window's status line and its encoder settings dialog,
// with the dialog settings file the main window names, and the end of the run told in the list,
// a box and a desktop notification.
class MainWindowEncoding final : public EncodingWindows {
public:
    MainWindowEncoding(TMainWindow& window, TEncOptionDlg& dialog);

    void LoadDialogSettings() override;
    void SaveDialogSettings() override;
    bool showEncoderDialog() override;
    [[nodiscard]] std::string outputDirectory() const override;
    [[nodiscard]] std::string options() const override;
    void setStatusText(const std::string& text) override;

    // After runEncoding: repaints the new marks; a run that took long is told to the desktop,
    // and one that did not encode every recording gets the box that names the others.
    void announce(const EncodingSummary& summary);

private:
    TMainWindow& m_window;
    TEncOptionDlg& m_dialog;
    std::chrono::steady_clock::time_point m_runStart;
};

}  // namespace tolvane
