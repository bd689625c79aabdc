// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/text_collator.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_export_windows.h"

namespace tolvane::test {

// What an export test runs on, for its fixture to derive from: the real disk with faults to
// inject, the real directory search, the segments' collator that ignores letter case, and
// scripted windows.
class ExportTestServices {
protected:
    FaultyFileSystem m_files;
    PosixDirectorySearch m_search;
    std::unique_ptr<TextCollator> m_collator = makeSegmentCollator();
    DiskServices m_services{m_search, m_files, *m_collator};
    ScriptedExportWindows m_windows;
};

}  // namespace tolvane::test
