// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"

namespace tolvane {

class FileSystem;
class TextCollator;

// The listing a start without a directory on the command line makes, read on a thread of its
// own from the real disk while Qt starts and the windows are built; the main window's start-up
// takes it instead of listing the same directory itself.
class StartListing {
public:
    // Starts listing dir (as SviRead takes it) into a grid as built.
    explicit StartListing(std::string dir);
    ~StartListing();
    StartListing(const StartListing&) = delete;
    StartListing& operator=(const StartListing&) = delete;

    [[nodiscard]] const std::string& dir() const { return m_dir; }

    // Waits for the listing and leaves grid (two rows, as built) as SviRead(grid, dir()) would;
    // returns its report or throws its error. Once.
    [[nodiscard]] std::optional<ListingReport> takeInto(RecordingGrid& grid);

private:
    void list();

    std::string m_dir;
    // Made on the calling thread, which also reads the locale's variables.
    std::unique_ptr<TextCollator> m_collator;
    RecordingGrid m_grid;
    std::optional<ListingReport> m_report;
    std::exception_ptr m_error;
    std::thread m_thread;
};

// The directory a start without a directory on the command line lists: the one the main settings
// file (where settingsPaths puts it) names, the current directory when there is none; nullopt when
// that file cannot be read, whose error the start-up then shows itself.
[[nodiscard]] std::optional<std::string> directoryListedAtStart(const FileSystem& files,
                                                                const std::string& settingsFolder);

}  // namespace tolvane
