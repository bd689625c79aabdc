// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Stands in for the script host in tests: appends its arguments, one per line and each job
// ended by a blank line, to $TOLVANE_FAKE_LOG, notes whether its input file exists and whether
// another copy was running, sleeps $TOLVANE_FAKE_SLEEP_MS and exits with $TOLVANE_FAKE_EXIT.
// With $TOLVANE_FAKE_PROGRESS set it prints that percentage as the stand-in does; with
// $TOLVANE_FAKE_CHILD set it leaves a sleeping child, as ffmpeg would be, whose pid it writes to
// that file; with $TOLVANE_FAKE_IGNORE_TERM set it ignores SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

int environmentNumber(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* log = std::getenv("TOLVANE_FAKE_LOG");
    if (log == nullptr) return 99;
    const std::string lock = std::string(log) + ".lock";
    const int lockFile = ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    {
        std::ofstream out(log, std::ios::app);
        if (lockFile < 0) out << "OVERLAP\n";
        for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::string(argv[i]) == "-input") {
                out << "input exists: " << (::access(argv[i + 1], F_OK) == 0) << '\n';
            }
        }
        out << '\n';
    }
    std::cout << "encoding with " << argc - 1 << " arguments" << std::endl;
    if (const char* percent = std::getenv("TOLVANE_FAKE_PROGRESS"))
        std::cout << percent << "%\n" << std::flush;
    if (std::getenv("TOLVANE_FAKE_IGNORE_TERM")) signal(SIGTERM, SIG_IGN);
    if (const char* childFile = std::getenv("TOLVANE_FAKE_CHILD")) {
        const pid_t child = fork();
        if (child == 0) {
            execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::ofstream(childFile) << child << '\n';
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(environmentNumber("TOLVANE_FAKE_SLEEP_MS")));
    if (lockFile >= 0) {
        ::close(lockFile);
        ::unlink(lock.c_str());
    }
    return environmentNumber("TOLVANE_FAKE_EXIT");
}
