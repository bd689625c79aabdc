// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// What the windows show while recordings are exported: the status line, the progress dialog's
// labels and bar, the main window's caption, and the dialog's cancel flag.
class ExportView {
public:
    virtual ~ExportView() = default;

    virtual void setStatusText(const std::string& text) = 0;
    virtual void setLabels(const std::string& label1, const std::string& label2) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setProgress(int minimum, int maximum, int step, int position) = 0;
    virtual void setProgressPosition(int position) = 0;

    // A recording's copy has ended (its last segment done, a cancel or an error): what its last
    // copy step set must show now.
    virtual void copyEnded() {}

    // Lets the windows handle their pending events; the cancel button acts here.
    virtual void processPendingMessages() = 0;

    [[nodiscard]] virtual bool cancelled() const = 0;
};

}  // namespace tolvane
