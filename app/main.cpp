// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLocale>

#include "app/t_main_window.h"
#include "ui_support/application_title.h"
#include "ui_support/japanese_fonts.h"
#include "ui_support/qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tolvane::setApplicationTitle();
    tolvane::installJapaneseFontSubstitutes();
    tolvane::installQtTranslations(application, QLocale::system());

    // The main window creates and owns the dialogs and the services it runs over.
    tolvane::TMainWindow mainWindow;
    // The other windows may still be open (a dialog, a console): the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&mainWindow, &tolvane::TMainWindow::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    mainWindow.show();
    return QApplication::exec();
}
