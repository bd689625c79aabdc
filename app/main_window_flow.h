// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

#include "platform/disk_services.h"

namespace tolvane {

class FileSystem;
class RecordingGrid;
class StartListing;
struct MainState;

// What the main window's start-up, File, Open and reload need of the window itself: its bounds,
// its view's widths, its dialogs and its status line.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;

    // Reads the main settings file at SettingsPath into the state, the bounds and the column
    // widths; throws the file's errors.
    virtual void LoadMainSettings() = 0;
    // Writes the main settings file from the state and the window; throws IoError.
    virtual void SaveMainSettings() = 0;
    // Gives column::Filler the spare width of the view.
    virtual void ColWidthAdjustment() = 0;
    // The directory the picker opens in next time.
    virtual void setPickerInitialDir(const std::string& dir) = 0;
    // Asks for a directory; leaves the answer (empty after a cancel) in PickedDir and shows it.
    virtual void PickDirectory() = 0;
    virtual void setStatusText(const std::string& text) = 0;
    // The error box with message.
    virtual void showError(const std::string& message) = 0;
};

// The main window's state, its list and what it reaches through; none owned.
struct MainWindowParts {
    MainState& state;
    RecordingGrid& grid;
    DiskServices catalogue;
    MainWindowShell& shell;
    // Where settings files go that are not in the current directory; empty keeps them there.
    std::string settingsFolder;
};

// Start-up, before the window is first shown: hides the mark column, fixes both settings paths
// from the current directory, loads the main settings, gives the filler column the spare width
// and lists IndexDir. A settings file that throws ends the start-up there, with the list
// still empty.
// A listedDir given on the command line (absolute, ending in "/") becomes IndexDir before the
// listing and is saved with the main settings, as File, Open would do. A listing begun early
// (null for none) is taken when it is of IndexDir.
void startMainWindow(const MainWindowParts& parts, const std::string& listedDir = {},
                     StartListing* early = nullptr);

// File, Open: asks for a directory, opening at IndexDir when one is set. A cancel changes nothing
// else; an answer is listed, becomes IndexDir and is saved with the main settings.
void openIndexDirectory(const MainWindowParts& parts);

// Lists dir (ending in "/") as File, Open lists a confirmed answer: the list shows it, it becomes
// IndexDir and is saved with the main settings.
void openDirectory(const MainWindowParts& parts, const std::string& dir);

// The folder that a path dropped onto the window lists, ending in "/": the path itself when it
// is a folder or a link to one, the folder of an index file (*.svi); "" for anything else, which
// the window refuses.
[[nodiscard]] std::string droppedDirectory(const FileSystem& files, const std::string& path);

// A dropped path: its droppedDirectory shows in the status line, as a picked one does, and is
// opened. Returns false, changing nothing, when the drop is refused.
bool openDroppedPath(const MainWindowParts& parts, const std::string& path);

// Cuts the list and lists dir; the status line gets the count when anything was found, and the
// error box names the entries that could not be read when there were more than one.
void reloadList(const MainWindowParts& parts, const std::string& dir);

// Asks the desktop to open a file; calls failed, at once or later, when nothing could open it.
using DesktopOpener = std::function<void(const std::string& path, std::function<void()> failed)>;

// F12: opens the data file of row with the desktop's program for it, as an absolute path (at the
// first start the list holds paths relative to the current directory, which an opener would
// take for URLs). A row without one opens nothing; a file nothing could open is said in the
// status line.
void openDataFile(const MainWindowParts& parts, int row, const DesktopOpener& open);

}  // namespace tolvane
