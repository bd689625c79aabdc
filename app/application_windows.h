// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

class TEncOptionDlg;
class TExportDlg;

// The dialogs of the run, created once after the main window and living until the end.
extern TEncOptionDlg* EncOptionDlg;
extern TExportDlg* ExportDlg;

// Names the application "Tolvane" (the desktop's task bar, the error boxes) without Qt adding
// that name to every window's caption.
void setApplicationTitle();

// Creates MainWindow, then EncOptionDlg, then ExportDlg (the dialogs owned by the main window).
void createApplicationWindows();

}  // namespace tolvane
