// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/cscript/encoder_error.h"
#include "tools/cscript/signal_forwarding.h"

// Runs one program to its end and passes its standard output to a callback piece by piece.
// runProcess opens a pipe, spawns the child with the write end as its standard output, reads until
// the pipe closes and then collects the exit status. Reading has to come before waiting: a child
// that fills the pipe stops until someone reads it, and would never exit. Small owner classes hold
// the descriptors, the spawn settings and the signal registration, so an exception releases them
// too.
extern char** environ;

namespace tolvane::cscript {
namespace {

// Owns one end of a pipe.
class Descriptor {
public:
    // -1 stands for owning nothing.
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return m_descriptor; }
    // Closes the descriptor early; setting -1 afterwards keeps the destructor from closing the
    // number a second time, when it may already belong to another open file.
    void reset() {
        if (m_descriptor >= 0) close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

// The file actions of a spawn: stdin from /dev/null, stdout into the pipe.
class SpawnActions {
public:
    explicit SpawnActions(int pipeWriteEnd) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // The duplicate on standard output does not inherit close-on-exec, so it survives into the
        // program while the pipe's original descriptors are closed there.
        posix_spawn_file_actions_adddup2(&m_actions, pipeWriteEnd, STDOUT_FILENO);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    [[nodiscard]] const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Forwards signals to the child while it runs.
class ForwardingScope {
public:
    explicit ForwardingScope(pid_t child) : m_child(child) { addForwardTarget(child); }
    ~ForwardingScope() { removeForwardTarget(m_child); }
    ForwardingScope(const ForwardingScope&) = delete;
    ForwardingScope& operator=(const ForwardingScope&) = delete;

private:
    pid_t m_child;
};

// The pointers refer to the strings in arguments, which must stay alive and unchanged until the
// spawn is done. The null at the end is how the spawn call finds the length.
std::vector<char*> argumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The spawn attributes: a background child gets the idle scheduling class.
class SpawnAttributes {
public:
    explicit SpawnAttributes(ChildPriority priority) {
        posix_spawnattr_init(&m_attributes);
        if (priority == ChildPriority::Background) {
            // SCHED_IDLE accepts only a static priority of 0, hence the zeroed parameters.
            const sched_param parameters{};
            posix_spawnattr_setschedpolicy(&m_attributes, SCHED_IDLE);
            posix_spawnattr_setschedparam(&m_attributes, &parameters);
            // Without this flag the policy and parameters set above would be ignored.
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

pid_t spawn(const std::vector<std::string>& arguments, int pipeWriteEnd, ChildPriority priority) {
    const SpawnActions actions(pipeWriteEnd);
    const SpawnAttributes attributes(priority);
    std::vector<char*> pointers = argumentPointers(arguments);
    pid_t child = 0;
    // posix_spawnp returns the error number instead of setting errno, so that value goes to
    // strerror.
    const int error = posix_spawnp(&child, pointers[0], actions.get(), attributes.get(),
                                   pointers.data(), environ);
    if (error == ENOENT)
        throw EncoderError(ExitCode::ToolMissing, arguments[0] + " was not found on PATH");
    if (error != 0)
        throw EncoderError(ExitCode::ToolMissing,
                           "cannot start " + arguments[0] + ": " + std::strerror(error));
    return child;
}

// A count of 0 means that the last write end is closed. A read interrupted by a signal is
// repeated; another error ends the loop just like the end of output.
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

// Repeats the wait when a signal interrupts it. A child that exits with 3 gives 3; one ended by
// SIGTERM, signal 15, gives 128 + 15 = 143.
int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw EncoderError(ExitCode::Internal, std::string("waitpid: ") + std::strerror(errno));
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

int runProcess(const std::vector<std::string>& arguments, const OutputSink& sink,
               ChildPriority priority) {
    int ends[2];
    // Close-on-exec from the start keeps both ends out of other programs; a stray copy of the
    // write end would hold the pipe open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw EncoderError(ExitCode::Internal, std::string("pipe: ") + std::strerror(errno));
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    const pid_t child = spawn(arguments, writeEnd.get(), priority);
    const ForwardingScope forwarding(child);
    // Our own write end must go before reading starts, or drain would never see the end of output
    // even after the child has exited.
    writeEnd.reset();
    drain(readEnd.get(), sink);
    return waitFor(child);
}

}  // namespace tolvane::cscript
