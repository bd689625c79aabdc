// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/private_mounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>

namespace tolvane::test {

namespace {

// Runs a test body in a forked child and brings its text back over a pipe, with the verdict as the
// child's exit code. The parent reads the pipe to its end, then waits for the child and turns its
// status into an outcome. The mount helpers throw NotPermitted, which becomes Skipped when it
// leaves the body. They act on the mount namespace of the process that calls them, so they belong
// inside a body run with privateMounts.
constexpr unsigned kDeadlineSeconds = 30;
// The exit codes carry the verdict to the parent; a code other than kDone or kSkipped leaves the
// outcome at its default, Failed.
constexpr int kDone = 0;
constexpr int kSkipped = 77;
constexpr int kFailed = 1;

void writeAll(int descriptor, const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // A pipe may take fewer bytes than offered, so each turn goes on where the last one
        // stopped; an error drops the rest.
        const ssize_t count = ::write(descriptor, text.data() + at, text.size() - at);
        if (count <= 0) return;
        at += static_cast<std::size_t>(count);
    }
}

std::string readAll(int descriptor) {
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    // The end of the pipe shows only once no process holds its write end, so the parent must close
    // its own copy before it reads.
    while ((count = ::read(descriptor, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return text;
}

void enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        throw NotPermitted{std::string("no mount namespace of its own: ") + std::strerror(errno)};
    }
    // The new namespace starts as a copy of the old one, and a mount marked shared would still
    // pass changes back to the host; this cuts that link for the whole tree.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        throw NotPermitted{std::string("mounts cannot be made private: ") + std::strerror(errno)};
    }
}

// Leaves through _exit, so the child neither runs the exit handlers nor flushes the stdio buffers
// it inherited from the test program.
[[noreturn]] void runChild(int output, bool privateMounts,
                           const std::function<std::string()>& body) {
    ::alarm(kDeadlineSeconds);
    int code = kDone;
    std::string text;
    try {
        if (privateMounts) enterPrivateMounts();
        text = body();
    } catch (const NotPermitted& refused) {
        code = kSkipped;
        text = refused.reason;
    } catch (const std::exception& error) {
        code = kFailed;
        text = std::string("exception: ") + error.what();
    }
    writeAll(output, text);
    ::_exit(code);
}

}  // namespace

ChildOutcome runInChild(bool privateMounts, const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {ChildOutcome::State::Failed, "no pipe"};
    const pid_t child = ::fork();
    if (child < 0) return {ChildOutcome::State::Failed, "no fork"};
    if (child == 0) {
        ::close(pipe[0]);
        runChild(pipe[1], privateMounts, body);
    }
    ::close(pipe[1]);
    ChildOutcome outcome;
    // Must come before waitpid: a text larger than the pipe's buffer would block the child in its
    // write while the parent waited for it to end.
    outcome.text = readAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code means something only for a child that exited, so death by a signal is tested
    // first; SIGALRM is the deadline set in runChild.
    if (WIFSIGNALED(status)) {
        outcome.text = "killed by signal " + std::to_string(WTERMSIG(status)) +
                       (WTERMSIG(status) == SIGALRM ? " (it hung)" : "") + "; " + outcome.text;
    } else if (WEXITSTATUS(status) == kDone) {
        outcome.state = ChildOutcome::State::Done;
    } else if (WEXITSTATUS(status) == kSkipped) {
        outcome.state = ChildOutcome::State::Skipped;
    }
    return outcome;
}

void mountTmpfs(const std::string& path) {
    if (::mount("tolvane-test", path.c_str(), "tmpfs", 0, "size=1m") != 0) {
        throw NotPermitted{"cannot mount a tmpfs on " + path + ": " + std::strerror(errno)};
    }
}

void bindMount(const std::string& from, const std::string& path) {
    if (::mount(from.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        throw NotPermitted{"cannot bind " + from + " on " + path + ": " + std::strerror(errno)};
    }
}

}  // namespace tolvane::test
