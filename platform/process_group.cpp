// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/process_group.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tolvane {

void leadOwnProcessGroup(pid_t parent) {
    setpgid(0, 0);
    // SIGTERM rather than SIGKILL: the encoder passes it on to its own children and removes
    // what it had half written.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
}

void signalProcessGroup(pid_t leader, int signal) {
    if (leader > 0) kill(-leader, signal);
}

}  // namespace tolvane
