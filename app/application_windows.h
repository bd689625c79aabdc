#pragma once

class QDialog;

namespace tolvane {

// The dialogs of the run, created once after the main window and living until the end.
extern QDialog* EncOptionDlg;
extern QDialog* ExportDlg;

// Creates MainWindow, then EncOptionDlg, then ExportDlg (the dialogs owned by the main window).
void createApplicationWindows();

}  // namespace tolvane
