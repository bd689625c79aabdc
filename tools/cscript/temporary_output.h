// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane::cscript {

// The file that ffmpeg writes until the job has checked it, in the output's folder: a file
// without a name (O_TMPFILE), which nothing sees and a kill leaves nowhere, or where the file
// system cannot give such a file a name later, a hidden unique name beside the output. It is
// removed when destroyed unless it was kept under a name, so a failed or stopped job leaves a
// file of the output's name as it was.
class TemporaryOutput {
public:
    // Throws EncoderError(BadOutput) naming the folder and the reason.
    explicit TemporaryOutput(const std::string& output);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // The path ffmpeg and ffprobe open: /proc/self/fd/N of the unnamed file, which they
    // inherit, or the hidden name.
    [[nodiscard]] const std::string& path() const { return m_path; }

    // Whether a file of the given name is in the output's folder now.
    [[nodiscard]] bool exists(const std::string& name) const;

    // Puts the file under name in the output's folder, replacing a file of that name. Throws
    // EncoderError(BadOutput).
    void keepAs(const std::string& name);

private:
    void linkUnnamed(const std::string& name);

    std::string m_folder;
    int m_folderDescriptor = -1;
    int m_file = -1;           // the unnamed file; -1 for a hidden name
    std::string m_hiddenName;  // the name within the folder while it is not kept
    std::string m_path;
};

// The name of a file that failed the check: ".check-failed" before the output name's ending
// ("a.mp4" -> "a.check-failed.mp4").
[[nodiscard]] std::string failedCheckName(const std::string& name);

}  // namespace tolvane::cscript
