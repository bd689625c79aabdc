#pragma once

#include <sys/types.h>

namespace tolvane::cscript {

// Makes an interrupt, hang-up or termination of this program reach the running child instead
// of ending this program at once, so that the run can still clean up after the child ends.
void installSignalForwarding();

// The child that receives forwarded signals; 0 for none. Sends it a signal that came earlier.
void setForwardTarget(pid_t child);

// The last forwarded signal, 0 when none came.
[[nodiscard]] int receivedSignal();

}  // namespace tolvane::cscript
