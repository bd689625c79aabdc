// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "ui_support/folder_chooser.h"

namespace tolvane::test {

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

}  // namespace tolvane::test
