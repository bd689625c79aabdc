// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_state.h"

#include <string_view>

#include "platform/file_system.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

// Decides where the settings files live and makes their folder when one is about to be written
// there. settingsFolder builds the folder's name from two environment values, settingsPaths
// chooses for each file between that folder and the current directory, and makeSettingsFolderFor
// compares a chosen path with the folder as text, so the folder must be passed on unchanged.
bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == kPathSeparator;
}

// Keeps the last character, so "/" stays "/" while "/home/a//" becomes "/home/a".
std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
    return path;
}

// The file in currentDirectory when it is there, else the one in settingsFolder.
std::string located(const FileSystem& files, std::string (*pathIn)(const std::string&),
                    const std::string& currentDirectory, const std::string& settingsFolder) {
    const std::string here = pathIn(currentDirectory);
    // Anything but Missing keeps the path here. Each file is looked up by itself, so the two can
    // end up in different directories.
    if (settingsFolder.empty() || files.entryKind(here) != EntryKind::Missing) return here;
    return pathIn(settingsFolder);
}

}  // namespace

std::string mainSettingsPath(const std::string& directory) {
    return directory + kPathSeparator + "pelmo.env";
}

std::string dialogSettingsPath(const std::string& directory) {
    return directory + kPathSeparator + "pelmoDlg.env";
}

SettingsPaths settingsPaths(const FileSystem& files, const std::string& currentDirectory,
                            const std::string& settingsFolder) {
    return {located(files, mainSettingsPath, currentDirectory, settingsFolder),
            located(files, dialogSettingsPath, currentDirectory, settingsFolder)};
}

void makeSettingsFolderFor(const FileSystem& files, const std::string& path,
                           const std::string& settingsFolder) {
    if (settingsFolder.empty() || directoryPart(path) != settingsFolder + kPathSeparator) return;
    if (files.entryKind(settingsFolder) == EntryKind::Missing)
        files.createDirectories(settingsFolder);
}

std::string settingsFolder(const char* xdgConfigHome, const char* home) {
    if (isAbsolute(xdgConfigHome)) return withoutTrailingSeparators(xdgConfigHome) + "/tolvane";
    if (isAbsolute(home)) {
        const std::string base = withoutTrailingSeparators(home);
        // A home of "/" is replaced by nothing, which gives "/.config/tolvane" rather than a name
        // starting with two slashes.
        return (base == "/" ? "" : base) + "/.config/tolvane";
    }
    return {};
}

}  // namespace tolvane
