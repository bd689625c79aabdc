// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Runs one program to its end with posix_spawnp and reduces what happened to a single int. The
// argument strings become a null-ended pointer array, FileActions describes the redirections that
// take place inside the child, and a waitpid loop collects its status.
extern char** environ;

namespace tolvane {

namespace {

// Owns the spawn file actions so every return path destroys them.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void open(int descriptor, const std::string& path, int flags) {
        posix_spawn_file_actions_addopen(&m_actions, descriptor, path.c_str(), flags, 0666);
    }
    [[nodiscard]] const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

}  // namespace

int runProgram(const std::vector<std::string>& arguments, const std::string& outputPath) {
    // Without this check argv[0] would be the closing null pointer.
    if (arguments.empty()) return -1;
    std::vector<char*> argv;
    // The pointers borrow the buffers of the strings in arguments, which therefore have to stay
    // unchanged until the spawn call.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    FileActions actions;
    actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.open(STDOUT_FILENO, outputPath, O_WRONLY | O_CREAT | O_TRUNC);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) return -1;

    int status = 0;
    // A signal can interrupt the wait with EINTR while the child still runs, so only other errors
    // end the loop.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tolvane
