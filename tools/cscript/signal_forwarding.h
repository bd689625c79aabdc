// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

namespace tolvane::cscript {

// Makes an interrupt, hang-up or termination of this program reach the running child instead
// of ending this program at once, so that the run can still clean up after the child ends.
void installSignalForwarding();

// Adds a running child to those that receive forwarded signals and sends it a signal that came
// earlier. Up to four children at a time.
void addForwardTarget(pid_t child);

// Takes an ended child out of those that receive forwarded signals.
void removeForwardTarget(pid_t child);

// The last forwarded signal, 0 when none came.
[[nodiscard]] int receivedSignal();

}  // namespace tolvane::cscript
