// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_flow.h"

#include "app/main_state.h"
#include "app/start_listing.h"
#include "catalogue/list_reload.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/wildcard.h"

namespace tolvane {

namespace {

// Drives what the main window does with directories and files, from start-up to drops, working on
// the parts it is handed and keeping no state of its own. Listings end in showListing, which
// leaves the status line alone when there is no report. A picked or dropped directory runs through
// openDirectory, which lists first and only then sets IndexDir and saves, so a listing that throws
// leaves the old directory in place.
void showListing(MainWindowShell& shell, const std::optional<ListingReport>& report) {
    if (!report) return;
    shell.setStatusText(report->statusText);
    if (!report->errorText.empty()) shell.showError(report->errorText);
}

}  // namespace

void startMainWindow(const MainWindowParts& parts, const std::string& listedDir,
                     StartListing* early) {
    parts.grid.setColumnWidth(column::Mark, 0);
    const std::string cwd = parts.catalogue.files.currentDirectory();
    const SettingsPaths paths = settingsPaths(parts.catalogue.files, cwd, parts.settingsFolder);
    // LoadMainSettings reads the file at SettingsPath, so the paths are set first.
    parts.state.SettingsPath = paths.main;
    parts.state.DialogSettingsPath = paths.dialog;
    parts.shell.LoadMainSettings();
    parts.shell.ColWidthAdjustment();
    // After the load, which writes the file's directory into IndexDir and would replace this one.
    if (!listedDir.empty()) parts.state.IndexDir = listedDir;
    // The grid still has the two rows it is built with (heading and one empty row), so there is
    // nothing to cut.
    if (early != nullptr && early->dir() == parts.state.IndexDir) {
        showListing(parts.shell, early->takeInto(parts.grid));
    } else {
        showListing(parts.shell, SviRead(parts.grid, parts.state.IndexDir, parts.catalogue));
    }
    // Not reached when the listing throws, so a directory that failed is not saved.
    if (!listedDir.empty()) parts.shell.SaveMainSettings();
}

void openIndexDirectory(const MainWindowParts& parts) {
    // Without an IndexDir the picker keeps the directory it has.
    if (!parts.state.IndexDir.empty()) parts.shell.setPickerInitialDir(parts.state.IndexDir);
    parts.shell.PickDirectory();
    if (parts.state.PickedDir.empty()) return;
    openDirectory(parts, parts.state.PickedDir);
}

void openDirectory(const MainWindowParts& parts, const std::string& dir) {
    reloadList(parts, dir);
    parts.state.IndexDir = dir;
    parts.shell.SaveMainSettings();
}

std::string droppedDirectory(const FileSystem& files, const std::string& path) {
    if (path.empty() || path.front() != kPathSeparator) return {};
    // "/rec/a//" is looked up as "/rec/a", while "/" keeps its only character.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == kPathSeparator) trimmed.pop_back();
    EntryKind kind = files.entryKind(trimmed);
    // A trailing separator makes the lookup follow the link, and find a folder only.
    if (kind == EntryKind::Link) kind = files.entryKind(trimmed + kPathSeparator);
    if (kind == EntryKind::Folder || kind == EntryKind::MountedFolder) {
        // The root already ends in its separator; "/rec/a" gets one back and becomes "/rec/a/".
        return trimmed == "/" ? trimmed : trimmed + kPathSeparator;
    }
    if (matchesWildcard(fileNamePart(trimmed), "*.svi") && files.exists(trimmed)) {
        return directoryPart(trimmed);
    }
    return {};
}

bool openDroppedPath(const MainWindowParts& parts, const std::string& path) {
    const std::string dir = droppedDirectory(parts.catalogue.files, path);
    if (dir.empty()) return false;
    // Shown before the listing, whose report replaces it if there is one.
    parts.shell.setStatusText(dir);
    openDirectory(parts, dir);
    return true;
}

void openDataFile(const MainWindowParts& parts, int row, const DesktopOpener& open) {
    const std::string& dataPath = parts.grid.cell(column::DataPath, row);
    if (dataPath.empty()) return;
    const std::string path = absolutePath(dataPath, parts.catalogue.files.currentDirectory());
    // The shell is the main window, which outlives the opener that may call back later.
    MainWindowShell* shell = &parts.shell;
    // path is captured by value, since the callback may run after this function has returned.
    open(path, [shell, path] { shell->setStatusText(path + " を開けませんでした"); });
}

void reloadList(const MainWindowParts& parts, const std::string& dir) {
    showListing(parts.shell, reload(parts.grid, dir, parts.catalogue));
}

}  // namespace tolvane
