// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main_window_services.h"
#include "operations/qt_process_runner.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/support_ui/scripted_folder_chooser.h"
#include "tests/support_ui/scripted_message_boxes.h"

namespace tolvane {
class TMainWindow;
}

namespace tolvane::test {

// Makes a directory current for a scope.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::string m_previous;
};

// A fresh current directory, scripted prompts and opener, and a main window over them.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Writes the index file <name>.svi with the given title into dir (the current one if empty).
    std::string addIndexFile(const std::string& name, const std::string& title,
                             const std::string& dir = {}) const;

    [[nodiscard]] MainWindowServices services();
    [[nodiscard]] std::unique_ptr<TMainWindow> makeWindow();

    // The lines of a file ended by CR LF.
    [[nodiscard]] static std::vector<std::string> fileLines(const std::string& path);

    TempDir dir;
    FaultyFileSystem files;
    PosixDirectorySearch search;
    std::unique_ptr<TextCollator> collator = makeLocaleCollator(LetterCase::Sensitive);
    std::unique_ptr<TextCollator> segmentCollator = makeSegmentCollator();
    ScriptedFolderChooser dialog;
    // The encoder dialog's 開く.
    ScriptedFolderChooser outputDialog;
    ScriptedMessageBoxes boxes;
    // Starts the fake script host that lies beside the test program.
    QtProcessRunner runner;
    std::vector<std::string> opened;
    bool openSucceeds = true;

private:
    CurrentDirectory m_current;
};

}  // namespace tolvane::test
