// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tolvane {
namespace {

[[noreturn]] void throwSystemError(const char* call) {
    throw ChildProcessError(ChildProcessError::Kind::System,
                            std::string(call) + ": " + std::strerror(errno));
}

// Owns one end of a pipe.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return m_descriptor; }
    void reset(int descriptor = -1) {
        if (m_descriptor >= 0) close(m_descriptor);
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

// The pipe that carries the child's output to us, when the setup asks for one.
struct OutputPipe {
    Descriptor readEnd;
    Descriptor writeEnd;

    explicit OutputPipe(bool wanted) {
        if (!wanted) return;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throwSystemError("pipe");
        readEnd.reset(ends[0]);
        writeEnd.reset(ends[1]);
    }
};

// The file actions of a spawn: stdin from /dev/null, stdout into the pipe or the file.
class SpawnActions {
public:
    SpawnActions(const ChildSetup& setup, int pipeWriteEnd) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (pipeWriteEnd >= 0) {
            posix_spawn_file_actions_adddup2(&m_actions, pipeWriteEnd, STDOUT_FILENO);
        } else if (!setup.outputPath.empty()) {
            posix_spawn_file_actions_addopen(&m_actions, STDOUT_FILENO, setup.outputPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0666);
        }
        if (setup.errorsWithOutput)
            posix_spawn_file_actions_adddup2(&m_actions, STDOUT_FILENO, STDERR_FILENO);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    [[nodiscard]] const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// The spawn attributes: a background child gets the idle scheduling class.
class SpawnAttributes {
public:
    explicit SpawnAttributes(ChildPriority priority) {
        posix_spawnattr_init(&m_attributes);
        if (priority == ChildPriority::Background) {
            const sched_param parameters{};
            posix_spawnattr_setschedpolicy(&m_attributes, SCHED_IDLE);
            posix_spawnattr_setschedparam(&m_attributes, &parameters);
            posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSCHEDULER);
        }
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    [[nodiscard]] const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

std::vector<char*> argumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

pid_t spawn(const std::vector<std::string>& arguments, const ChildSetup& setup, int pipeWriteEnd) {
    using Kind = ChildProcessError::Kind;
    if (arguments.empty()) throw ChildProcessError(Kind::NotStarted, "no program to start");
    const SpawnActions actions(setup, pipeWriteEnd);
    const SpawnAttributes attributes(setup.priority);
    std::vector<char*> pointers = argumentPointers(arguments);
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], actions.get(), attributes.get(),
                                   pointers.data(), environ);
    if (error == ENOENT)
        throw ChildProcessError(Kind::NotStarted, arguments[0] + " was not found on PATH");
    if (error != 0)
        throw ChildProcessError(Kind::NotStarted,
                                "cannot start " + arguments[0] + ": " + std::strerror(error));
    return child;
}

void drain(int readEnd, const OutputSink& sink) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(readEnd, buffer, sizeof buffer);
        if (count > 0)
            sink(std::string_view(buffer, static_cast<std::size_t>(count)));
        else if (count == 0 || errno != EINTR)
            return;
    }
}

ChildExit waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throwSystemError("waitpid");
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

}  // namespace

ChildExit runChild(const std::vector<std::string>& arguments, const ChildSetup& setup) {
    OutputPipe pipe(static_cast<bool>(setup.output));
    const pid_t child = spawn(arguments, setup, pipe.writeEnd.get());
    if (setup.started) setup.started(child);
    pipe.writeEnd.reset();
    if (setup.output) drain(pipe.readEnd.get(), setup.output);
    return waitFor(child);
}

int runProgram(const std::vector<std::string>& arguments, const std::string& outputPath) {
    ChildSetup setup;
    setup.outputPath = outputPath;
    try {
        const ChildExit exit = runChild(arguments, setup);
        return exit.signalled ? -1 : exit.number;
    } catch (const ChildProcessError&) {
        return -1;
    }
}

CapturedRun runCapturing(const std::vector<std::string>& arguments,
                         const std::function<void(int pid, const std::string& output)>& onOutput) {
    CapturedRun run;
    int pid = 0;
    ChildSetup setup;
    setup.errorsWithOutput = true;
    setup.started = [&pid](int child) { pid = child; };
    setup.output = [&](std::string_view piece) {
        run.output.append(piece);
        if (onOutput) onOutput(pid, run.output);
    };
    try {
        run.exitCode = runChild(arguments, setup).shellCode();
    } catch (const ChildProcessError& error) {
        if (error.kind() != ChildProcessError::Kind::NotStarted) throw;
    }
    return run;
}

}  // namespace tolvane
