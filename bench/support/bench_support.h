// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tolvane::bench {

// A fresh directory under base (the temporary directory when empty); never removed by itself.
[[nodiscard]] std::string makeTempDir(const std::string& base = {});

// Writes count index files named as a recorder names them (15 digits + ".svi"), with varied
// Japanese titles, stations and users; no recording folders.
void writeRecordings(const std::string& dir, int count);

// A path inside the build directory that holds this benchmark (as bench/<folder>/<program>).
[[nodiscard]] std::string buildPath(const std::string& relative);

// Starts arguments[0] in cwd (when not empty) with the environment changed by "NAME=value"
// entries, standard output into outputPath; returns its process id.
[[nodiscard]] pid_t startProcess(const std::vector<std::string>& arguments,
                                 const std::string& cwd = {},
                                 const std::vector<std::string>& environment = {},
                                 const std::string& outputPath = "/dev/null");

struct Finished {
    int status = -1;   // exit code, -1 when killed
    long peakKiB = 0;  // ru_maxrss of the child
};

// Waits for the child and returns how it ended.
Finished waitProcess(pid_t child);

struct TimedRun {
    double milliseconds = 0;
    Finished finished;
};

// Runs a program to its end, timing it from start to exit.
[[nodiscard]] TimedRun runTimed(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {},
                                const std::string& outputPath = "/dev/null");

[[nodiscard]] double nowMilliseconds();
[[nodiscard]] double median(std::vector<double> values);

// Writes back dirty pages and drops the page, dentry and inode caches; false where that is not
// allowed (not root, or /proc/sys read-only).
[[nodiscard]] bool dropCaches();

// The load average over the last minute, for the figures' context.
[[nodiscard]] double loadAverage();

}  // namespace tolvane::bench
