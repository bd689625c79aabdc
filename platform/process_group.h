// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

namespace tolvane {

// For a child between fork and exec (async-signal-safe only): makes it the leader of a process
// group of its own, so that its whole tree can be signalled at once, and has it sent SIGTERM
// when the thread that started it ends, so that no job outlives the program. Ends the child at
// once when that parent is gone already.
void leadOwnProcessGroup(pid_t parent);

// Sends signal to every process of the group led by leader; a group that has ended already is
// no error.
void signalProcessGroup(pid_t leader, int signal);

}  // namespace tolvane
