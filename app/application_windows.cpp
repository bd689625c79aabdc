#include "app/application_windows.h"

#include <QDialog>

#include "app/t_main_window.h"

namespace tolvane {

QDialog* EncOptionDlg = nullptr;
QDialog* ExportDlg = nullptr;

namespace {

// Stands in for a dialog whose window is not there yet.
QDialog* makePlaceholderDialog(QWidget* owner, const char* name) {
    auto* dialog = new QDialog(owner);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->hide();
    return dialog;
}

}  // namespace

void createApplicationWindows() {
    MainWindow = new TMainWindow();
    MainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    EncOptionDlg = makePlaceholderDialog(MainWindow, "EncOptionDlg");
    ExportDlg = makePlaceholderDialog(MainWindow, "ExportDlg");
}

}  // namespace tolvane
