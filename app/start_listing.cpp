// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/start_listing.h"

#include <system_error>
#include <utility>

#include "app/main_settings.h"
#include "app/main_state.h"
#include "catalogue/recording_columns.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"

namespace tolvane {

namespace {

// Keeps the listed directory of the main settings file and nothing else.
class IndexDirOnly final : public MainSettingsTarget {
public:
    // Stays empty when the settings name no directory.
    std::string dir;

    void setIndexDir(const std::string& indexDir) override { dir = indexDir; }
    void setLastExportDir(const std::string&) override {}
    void setLeft(int) override {}
    void setTop(int) override {}
    void setOuterHeight(int) override {}
    void setOuterWidth(int) override {}
    void setColumnWidth(int, int) override {}
};

}  // namespace

StartListing::StartListing(std::string dir)
    : m_dir(std::move(dir)), m_collator(makeLocaleCollator(LetterCase::Sensitive)) {
    try {
        // Started in the body, when the members that list() fills already exist.
        m_thread = std::thread([this] { list(); });
    } catch (const std::system_error&) {
        list();  // without a thread, the start lists before Qt starts
    }
}

StartListing::~StartListing() {
    // Destroying a joinable thread would end the program, and list() may still be writing to the
    // members; a listing nobody took is waited for here.
    if (m_thread.joinable()) m_thread.join();
}

// Runs on m_thread or, as the fallback, on the constructor's thread. It takes no lock: takeInto
// joins before it touches the grid, the report or the error.
void StartListing::list() {
    try {
        const PosixDirectorySearch search;
        const PosixFileSystem files;
        m_report = SviRead(m_grid, m_dir, {search, files, *m_collator});
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept for
        // takeInto to throw on the caller's thread.
        m_error = std::current_exception();
    }
}

std::optional<ListingReport> StartListing::takeInto(RecordingGrid& grid) {
    if (m_thread.joinable()) m_thread.join();
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    // A listing that found nothing leaves the grid as it was, as SviRead does.
    if (m_report) {
        grid.setColumnWidth(column::Mark, 0);
        grid.takeRows(m_grid);
    }
    // Emptied on the way out, so a second call would return no report.
    return std::exchange(m_report, std::nullopt);
}

std::optional<std::string> directoryListedAtStart(const FileSystem& files,
                                                  const std::string& settingsFolder) {
    try {
        const SettingsPaths paths = settingsPaths(files, files.currentDirectory(), settingsFolder);
        IndexDirOnly settings;
        readMainSettings(files, paths.main, settings);
        // An empty string, unlike nullopt, means that nothing threw and no directory was named.
        return settings.dir;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tolvane
