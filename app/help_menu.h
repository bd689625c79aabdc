// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include "app/main_window_flow.h"

class QAction;
class QMainWindow;
class QMenu;
class QMessageBox;

namespace tolvane {

class FileSystem;
class MessageBoxes;

// The main window's menu ヘルプ: 使い方 opens the user guide that is installed with the program;
// "Tolvane について" shows the version, licence and home page, and the versions of Qt, ICU and
// the ffmpeg on PATH. It takes no function key: F1 marks rows in the list.
class HelpMenu final : public QObject {
    Q_OBJECT

public:
    // Adds the menu to the end of window's menu bar. The guide opens through open; shell shows
    // what goes wrong, boxes what a handler throws.
    HelpMenu(QMainWindow& window, const FileSystem& files, DesktopOpener open,
             MainWindowShell& shell, MessageBoxes& boxes);

    QMenu* Help1 = nullptr;
    QAction* HelpGuide = nullptr;
    QAction* HelpAbout = nullptr;

    // The box of "Tolvane について", made at its first showing; null before.
    [[nodiscard]] QMessageBox* aboutBox() const { return m_aboutBox; }

private:
    void showGuide();
    void showAbout();

    QMainWindow& m_window;
    const FileSystem& m_files;
    DesktopOpener m_open;
    MainWindowShell& m_shell;
    MessageBoxes& m_boxes;
    QMessageBox* m_aboutBox = nullptr;
};

}  // namespace tolvane
