// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support_ui/scripted_folder_chooser.h"

#include <stdexcept>

namespace tolvane::test {

// Records the starting directory, then takes the next scripted answer: a directory also becomes
// the next start, a cancel returns an empty string, and an exhausted script throws.
QString ScriptedFolderChooser::execute(QWidget*) {
    runs.push_back({initialDir()});
    if (answers.empty()) throw std::logic_error("unscripted folder chooser");
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer) return {};
    setInitialDir(*answer);
    return *answer;
}

}  // namespace tolvane::test
