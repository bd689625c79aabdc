// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Receives a child's standard output as it arrives, in pieces of any size.
using OutputSink = std::function<void(std::string_view)>;

// How much of the machine a child may take: Background runs only on otherwise idle CPU time, for
// work that must not slow the main work down.
enum class ChildPriority { Normal, Background };

// Where a child's output goes and how it runs. Standard input is always /dev/null.
struct ChildSetup {
    // Standard output: into output when it is set, else into the file outputPath (created or
    // emptied) when that is not empty, else ours.
    OutputSink output;
    std::string outputPath;
    // Standard error goes where standard output goes; otherwise it is ours.
    bool errorsWithOutput = false;
    ChildPriority priority = ChildPriority::Normal;
    // The child's current directory; empty: ours. An outputPath is opened before the change.
    std::string workingDirectory;
    // "NAME=value" entries that replace or add to our environment for the child.
    std::vector<std::string> environment;
    // Called with the child's process id as soon as it runs, before any output is read.
    std::function<void(int pid)> started;
    // The child is killed when the thread that started it ends, however that happens (a
    // SIGKILL included), so that it never runs on without the program that waits for it.
    bool diesWithParent = false;
};

// How a child ended: its exit code, or the signal that ended it.
struct ChildExit {
    bool signalled = false;
    int number = 0;
    long peakKiB = 0;  // the most memory it held (ru_maxrss)

    // The code a shell reports: the exit code, or 128 + the signal.
    [[nodiscard]] int shellCode() const { return signalled ? 128 + number : number; }
};

// The child could not be started (NotStarted), or a pipe or the wait for it failed (System).
class ChildProcessError : public std::runtime_error {
public:
    enum class Kind { NotStarted, System };
    ChildProcessError(Kind kind, const std::string& message)
        : std::runtime_error(message), m_kind(kind) {}

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Starts arguments[0], looked up on PATH when it has no '/', with every argument as one argument
// and no shell, and waits for it. Throws ChildProcessError.
ChildExit runChild(const std::vector<std::string>& arguments, const ChildSetup& setup = {});

// Starts a child as runChild does and returns its process id at once, for a caller that works
// beside it; setup.output must be unset, since nothing would read the pipe. Throws
// ChildProcessError, and std::logic_error when setup.output is set.
[[nodiscard]] int startChild(const std::vector<std::string>& arguments, const ChildSetup& setup);

// Waits for a child that startChild started. Throws ChildProcessError (System).
ChildExit waitChild(int pid);

// Runs arguments[0] like runChild with its standard output into outputPath. Returns its exit
// code, or -1 when it did not start or was killed.
int runProgram(const std::vector<std::string>& arguments,
               const std::string& outputPath = "/dev/null");

// What a finished program left: its shell exit code (-1 when it did not start) and its standard
// output and error, interleaved.
struct CapturedRun {
    int exitCode = -1;
    std::string output;
};

// Runs arguments[0] like runChild and gathers its output and errors. onOutput, when given, is
// called with the child's pid and the output so far as it arrives.
CapturedRun runCapturing(
    const std::vector<std::string>& arguments,
    const std::function<void(int pid, const std::string& output)>& onOutput = {});

}  // namespace tolvane
