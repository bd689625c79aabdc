// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_services.h"
#include "operations/run_encoder_command.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_dir.h"
#include "ui_support/folder_chooser.h"
#include "ui_support/message_boxes.h"

namespace tolvane {
class TMainWindow;
}

namespace tolvane::test {

// Error boxes and confirmations that record what they were asked.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    QStringList errors;
    // Runs as an error box is shown, to look at the windows at that moment.
    std::function<void()> onError;
    bool confirmAnswer = true;
    // Caption and text of each confirmation, joined by "|".
    QStringList confirmations;

    void showError(QWidget*, const QString& message) override {
        if (onError) onError();
        errors << message;
    }
    bool confirmOkCancel(QWidget*, const QString& caption, const QString& text) override {
        confirmations << caption + QLatin1Char('|') + text;
        return confirmAnswer;
    }
};

// A folder chooser that answers from a script (a directory ending in "/", or nullopt for a
// cancel) and records the directory each run started in.
class ScriptedFolderChooser final : public FolderChooser {
public:
    struct Run {
        QString initialDir;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Run> runs;

    QString execute(QWidget* parent) override;
};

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
