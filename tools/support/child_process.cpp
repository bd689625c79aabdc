// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// Starts child programs without a shell, optionally feeds their output to a callback, and waits
// for them. runChild makes the pipe if a sink is set, lets spawn start the child, closes its own
// write end, drains the pipe and then collects the exit; startChild stops after the spawn and
// leaves waitChild to the caller. spawn goes through posix_spawnp, or through a fork of its own
// when the child must die with its parent, so the setup is carried out in two places that have to
// agree. runProgram and runCapturing wrap runChild and turn a failed start into a result.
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
    // Closes what it held before taking the new descriptor; with the default -1 it just closes,
    // and a second call then does nothing.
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
        // Both ends stay -1 when no pipe is wanted, which spawn reads as "use outputPath or our
        // own output".
        if (!wanted) return;
        int ends[2];
        // O_CLOEXEC keeps the original ends out of started programs; a stray copy of the write end
        // would hold back the end of file that drain waits for. The copy that dup2 puts on
        // standard output does not carry the flag.
        if (pipe2(ends, O_CLOEXEC) != 0) throwSystemError("pipe");
        readEnd.reset(ends[0]);
        writeEnd.reset(ends[1]);
    }
};

// The file actions of a spawn: stdin from /dev/null, stdout into the pipe or the file.
class SpawnActions {
public:
    // The actions run in the order they are added: standard error is copied after standard output
    // has its final target, and the directory changes last so that a relative outputPath is still
    // resolved against ours.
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
        if (!setup.workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&m_actions, setup.workingDirectory.c_str());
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
            // SCHED_IDLE accepts only a static priority of 0, hence the zeroed parameters; the
            // policy takes effect only with the flag set below.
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

// The texts as the null-ended array of pointers that posix_spawnp takes; it changes none of them.
std::vector<char*> nullEndedPointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Our environment with the setup's entries put in, as owned texts.
std::vector<std::string> childEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    for (const std::string& change : changes) {
        // The name keeps its '=', so "PATH=/x" removes "PATH=/usr/bin" but leaves "PATHEXT=a". Of
        // two changes with the same name the later one wins, as it erases the earlier.
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(entries, [&name](const std::string& old) { return old.starts_with(name); });
        entries.push_back(change);
    }
    return entries;
}

// In the forked child: only calls that are safe after a fork, then exec. An error number is
// written to report before the child ends, for the parent to throw.
[[noreturn]] void reportAndExit(int report) {
    // Saved first, since write may itself change errno.
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(127);
}

// Does by hand what SpawnActions and SpawnAttributes describe, in the same order; a new setup
// option needs handling here as well. argv and envp come ready made because allocating after a
// fork can deadlock if another thread held the heap lock.
[[noreturn]] void execChild(char* const* argv, char* const* envp, const ChildSetup& setup,
                            pid_t parent, int pipeWriteEnd, int report) {
    const auto failed = [report] { reportAndExit(report); };
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) failed();
    // The parent may have ended before the death signal was asked for.
    if (getppid() != parent) _exit(127);
    const int input = open("/dev/null", O_RDONLY);
    if (input < 0 || dup2(input, STDIN_FILENO) < 0) failed();
    if (pipeWriteEnd >= 0) {
        if (dup2(pipeWriteEnd, STDOUT_FILENO) < 0) failed();
    } else if (!setup.outputPath.empty()) {
        const int output = open(setup.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (output < 0 || dup2(output, STDOUT_FILENO) < 0) failed();
    }
    if (setup.errorsWithOutput && dup2(STDOUT_FILENO, STDERR_FILENO) < 0) failed();
    if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0) failed();
    if (setup.priority == ChildPriority::Background) {
        const sched_param parameters{};
        if (sched_setscheduler(0, SCHED_IDLE, &parameters) != 0) failed();
    }
    execvpe(argv[0], argv, envp);
    // Reached only when the exec failed, as a successful one does not return.
    reportAndExit(report);
}

// posix_spawn cannot ask for a death signal, so such a child is forked. Returns 0 or the error
// number of the failed start.
int forkChild(pid_t& child, char* const* argv, char* const* envp, const ChildSetup& setup,
              int pipeWriteEnd) {
    // The report pipe tells a failed start from a good one: a successful exec closes its write end
    // through O_CLOEXEC and the parent reads 0 bytes, while a failed step sends one int holding
    // errno.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    // Taken before the fork so that the child can compare it with getppid().
    const pid_t parent = getpid();
    child = fork();
    if (child == 0) execChild(argv, envp, setup, parent, pipeWriteEnd, report[1]);
    const int forkError = child < 0 ? errno : 0;
    // Our copy must go before the read, which would otherwise never see end of file after a
    // successful exec.
    close(report[1]);
    int error = forkError;
    if (child > 0) {
        ssize_t count = 0;
        while ((count = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (count != static_cast<ssize_t>(sizeof error)) {
            error = 0;
        } else {
            // A child that reported an error is reaped here, since the caller gets only the error
            // number and will not wait for it.
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    close(report[0]);
    return error;
}

pid_t spawn(const std::vector<std::string>& arguments, const ChildSetup& setup, int pipeWriteEnd) {
    using Kind = ChildProcessError::Kind;
    if (arguments.empty()) throw ChildProcessError(Kind::NotStarted, "no program to start");
    const SpawnActions actions(setup, pipeWriteEnd);
    const SpawnAttributes attributes(setup.priority);
    std::vector<char*> pointers = nullEndedPointers(arguments);
    // Owns the texts that environmentPointers refers to, so it has to live until the child has
    // started.
    std::vector<std::string> environment;
    std::vector<char*> environmentPointers;
    if (!setup.environment.empty()) {
        environment = childEnvironment(setup.environment);
        environmentPointers = nullEndedPointers(environment);
    }
    char* const* envp = setup.environment.empty() ? environ : environmentPointers.data();
    pid_t child = 0;
    const int error = setup.diesWithParent
                          ? forkChild(child, pointers.data(), envp, setup, pipeWriteEnd)
                          : posix_spawnp(&child, pointers[0], actions.get(), attributes.get(),
                                         pointers.data(), envp);
    // Only a bare name is looked up on PATH; a missing path gets the system's reason.
    if (error == ENOENT && arguments[0].find('/') == std::string::npos)
        throw ChildProcessError(Kind::NotStarted, arguments[0] + " was not found on PATH");
    if (error != 0)
        throw ChildProcessError(Kind::NotStarted,
                                "cannot start " + arguments[0] + ": " + std::strerror(error));
    return child;
}

// Returns at end of file, which comes once no process holds the write end; a grandchild that
// inherited the output can therefore keep it reading after the child has ended.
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

}  // namespace

// Reaps the child, so it can be called once per pid. A wait interrupted by a signal handler is
// taken up again. A child ended by SIGKILL gives {true, 9}, whose shellCode() is 137.
ChildExit waitChild(int pid) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) throwSystemError("waitpid");
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status), usage.ru_maxrss};
    return {false, WEXITSTATUS(status), usage.ru_maxrss};
}

int startChild(const std::vector<std::string>& arguments, const ChildSetup& setup) {
    if (setup.output) throw std::logic_error("startChild cannot pipe the output");
    const pid_t child = spawn(arguments, setup, -1);
    if (setup.started) setup.started(child);
    return child;
}

ChildExit runChild(const std::vector<std::string>& arguments, const ChildSetup& setup) {
    OutputPipe pipe(static_cast<bool>(setup.output));
    const pid_t child = spawn(arguments, setup, pipe.writeEnd.get());
    if (setup.started) setup.started(child);
    // The child has its own copy by now; while ours stayed open, drain would never reach end of
    // file.
    pipe.writeEnd.reset();
    // Read before waiting: a child that fills the pipe blocks until someone reads, and would never
    // exit if we waited first.
    if (setup.output) drain(pipe.readEnd.get(), setup.output);
    return waitChild(child);
}

int runProgram(const std::vector<std::string>& arguments, const std::string& outputPath) {
    ChildSetup setup;
    setup.outputPath = outputPath;
    try {
        const ChildExit exit = runChild(arguments, setup);
        // A killed child becomes -1 here, not 128 plus the signal as in runCapturing.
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
    // runChild calls this before it reads any output, so pid is set by the time onOutput first
    // receives it.
    setup.started = [&pid](int child) { pid = child; };
    setup.output = [&](std::string_view piece) {
        run.output.append(piece);
        // Passes all the text gathered so far, not just the new piece, so a line split between two
        // reads is seen whole once its rest arrives.
        if (onOutput) onOutput(pid, run.output);
    };
    try {
        run.exitCode = runChild(arguments, setup).shellCode();
    } catch (const ChildProcessError& error) {
        // A program that did not start leaves exitCode at -1 and the output empty; a failed pipe
        // or wait still reaches the caller as an exception.
        if (error.kind() != ChildProcessError::Kind::NotStarted) throw;
    }
    return run;
}

}  // namespace tolvane
