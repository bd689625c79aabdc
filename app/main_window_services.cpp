// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_services.h"

#include <cstdlib>

#include "app/main_state.h"
#include "operations/segment_list.h"

namespace tolvane {

// Builds the program's real services and hands them out as a bundle of pointers into this object;
// the settings folder is worked out once, at construction, and copied into each bundle.
RealMainWindowServices::RealMainWindowServices()
    : m_collator(makeLocaleCollator(LetterCase::Sensitive)),
      m_segmentCollator(makeSegmentCollator()),
      m_settingsFolder(settingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {}

MainWindowServices RealMainWindowServices::services() {
    MainWindowServices services;
    services.search = &m_search;
    services.files = &m_files;
    services.collator = m_collator.get();
    services.segmentCollator = m_segmentCollator.get();
    services.folderChooser = &m_folderChooser;
    services.outputFolderChooser = &m_outputFolderChooser;
    services.boxes = &m_boxes;
    // Captures this, so like the pointers it must not be used once this object is gone; failed is
    // moved on, as it has no further use here.
    services.openWithDesktop = [this](const std::string& path, std::function<void()> failed) {
        m_opener.open(path, std::move(failed));
    };
    services.runner = &m_runner;
    services.notifier = &m_notifier;
    services.settingsFolder = m_settingsFolder;
    return services;
}

}  // namespace tolvane
