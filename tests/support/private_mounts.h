// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

namespace tolvane::test {

// What a body run in a child process gave back.
struct ChildOutcome {
    enum class State { Done, Skipped, Failed };
    State state = State::Failed;
    // The body's text when done, the reason when skipped, what went wrong when failed.
    std::string text;
};

// Thrown by a body (or its set-up) when the machine does not allow what the test needs.
struct NotPermitted {
    std::string reason;
};

// Runs body in a child process, whose result comes back as text; a body that hangs is killed
// after a deadline, so a test never waits for good. With privateMounts, the child first gets a
// mount namespace of its own with every mount private, so the mounts it makes vanish with it
// and nothing reaches the host; where that is not allowed (no root), the outcome is Skipped.
[[nodiscard]] ChildOutcome runInChild(bool privateMounts, const std::function<std::string()>& body);

// Mounts a fresh tmpfs at path, or binds the folder from at path; throw NotPermitted.
void mountTmpfs(const std::string& path);
void bindMount(const std::string& from, const std::string& path);

}  // namespace tolvane::test
