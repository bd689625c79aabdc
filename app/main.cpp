// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <memory>

#include "app/application_windows.h"
#include "app/t_main_window.h"
#include "ui_support/japanese_fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tolvane::setApplicationTitle();
    tolvane::installJapaneseFontSubstitutes();

    tolvane::createApplicationWindows();
    const std::unique_ptr<tolvane::TMainWindow> mainWindow(tolvane::MainWindow);
    // The other windows may still be open (a dialog, a console): the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(mainWindow.get(), &tolvane::TMainWindow::closed, &application,
                     &QApplication::quit, Qt::QueuedConnection);
    mainWindow->show();
    return QApplication::exec();
}
