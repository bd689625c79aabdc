// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/cscript/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

// Passed on to the child, so variables a test changes with setenv reach it.
extern char** environ;

namespace tolvane::cscript::test {

ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::function<void(int pid, const std::string& output)>& onOutput) {
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child; the copies made by dup2 on its standard
    // output and error stay open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    // Points into arguments without copying, so that vector must outlive the spawn call. The list
    // has to end in a null pointer.
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds the write end, read() would never report the end of the output.
    close(ends[1]);
    ProgramRun run;
    // The program could not be started: exitCode stays -1 and the output empty.
    if (error != 0) {
        close(ends[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(count));
        if (onOutput) onOutput(child, run.output);
    }
    close(ends[0]);
    int status = 0;
    // Waits only after draining the pipe, since a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace tolvane::cscript::test
