// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/output_name.h"

#include "catalogue/recording_columns.h"
#include "platform/path_text.h"

namespace tolvane {

RecordingProblem outputNameProblem(std::string_view name) {
    const std::string quoted = "'" + std::string(name) + "'";
    // A string_view carries its length, so a zero byte inside the name is found here instead of
    // ending the name early.
    if (name.empty() || name == "." || name == ".." ||
        name.find(kPathSeparator) != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return RecordingProblem("出力ファイル名 " + quoted +
                                " は選んだディレクトリのファイル名になりません");
    }
    // The limit counts bytes, not characters, so a name in multi-byte characters reaches it
    // sooner.
    if (name.size() > kExportNameBytes) {
        return RecordingProblem("出力ファイル名 " + quoted + " はファイル名として長すぎます");
    }
    return {};
}

}  // namespace tolvane
