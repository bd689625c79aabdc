// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/main_window_flow.h"
#include "operations/qt_process_runner.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "ui_support/desktop_notifier.h"
#include "ui_support/desktop_opener.h"
#include "ui_support/folder_chooser.h"
#include "ui_support/message_boxes.h"

namespace tolvane {

// What the main window reaches outside through; none owned. Tests hand in doubles.
struct MainWindowServices {
    const DirectorySearch* search = nullptr;
    const FileSystem* files = nullptr;
    // Case-sensitive, for sorting the list.
    const TextCollator* collator = nullptr;
    // Ignoring letter case, for ordering a recording's segment files.
    const TextCollator* segmentCollator = nullptr;
    // File, Open and the export's target.
    FolderChooser* folderChooser = nullptr;
    // The encoder dialog's 開く, which remembers a directory of its own.
    FolderChooser* outputFolderChooser = nullptr;
    // The error box and the confirmations of the main window and its dialogs.
    MessageBoxes* boxes = nullptr;
    // Opens a file with the desktop's default application (xdg-open).
    DesktopOpener openWithDesktop;
    // Runs the encoder jobs.
    ProcessRunner* runner = nullptr;
    // Tells the desktop that a long encoding run has ended; none sends nothing.
    DesktopNotifier* notifier = nullptr;
    // Where the settings files live when the current directory has none (see settingsPaths).
    std::string settingsFolder;
};

// The real services: the disk, the locale's collation, Qt's folder chooser and message boxes,
// the desktop's opener and the encoder process with its console. The main window of the
// program owns them.
class RealMainWindowServices {
public:
    RealMainWindowServices();
    RealMainWindowServices(const RealMainWindowServices&) = delete;
    RealMainWindowServices& operator=(const RealMainWindowServices&) = delete;

    // Points at the members, so it is valid while this object lives.
    [[nodiscard]] MainWindowServices services();

private:
    PosixDirectorySearch m_search;
    PosixFileSystem m_files;
    std::unique_ptr<TextCollator> m_collator;
    std::unique_ptr<TextCollator> m_segmentCollator;
    QtFolderChooser m_folderChooser;
    QtFolderChooser m_outputFolderChooser;
    QtMessageBoxes m_boxes;
    QtProcessRunner m_runner;
    DBusNotifier m_notifier;
    XdgDesktopOpener m_opener;
    std::string m_settingsFolder;
};

}  // namespace tolvane
