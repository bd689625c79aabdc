// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/forwarded_process.h"

#include <optional>

#include "tools/cscript/encoder_error.h"
#include "tools/cscript/signal_forwarding.h"

namespace tolvane::cscript {
namespace {

// Forwards signals to the child from its start until the wait for it is over.
class ForwardingScope {
public:
    // Copying is deleted below because two scopes holding one pid would each remove it as a
    // forward target.
    ForwardingScope() = default;
    ~ForwardingScope() {
        // Runs on a normal return and when runChild throws. m_child stays empty if the started
        // callback was never called, so there is then nothing to remove.
        if (m_child) removeForwardTarget(*m_child);
    }
    ForwardingScope(const ForwardingScope&) = delete;
    ForwardingScope& operator=(const ForwardingScope&) = delete;

    void start(pid_t child) {
        m_child = child;
        addForwardTarget(child);
    }

private:
    std::optional<pid_t> m_child;
};

}  // namespace

int runProcess(const std::vector<std::string>& arguments, const OutputSink& sink,
               ChildPriority priority) {
    ForwardingScope forwarding;
    ChildSetup setup;
    setup.output = sink;
    setup.priority = priority;
    // The callback holds forwarding by reference, so forwarding is declared before setup and
    // outlives it.
    setup.started = [&forwarding](int child) { forwarding.start(child); };
    setup.diesWithParent = true;
    try {
        return runChild(arguments, setup).shellCode();
    } catch (const ChildProcessError& error) {
        // Every kind of failure other than NotStarted ends as Internal, with the original message
        // kept in both cases.
        const bool missing = error.kind() == ChildProcessError::Kind::NotStarted;
        throw EncoderError(missing ? ExitCode::ToolMissing : ExitCode::Internal, error.what());
    }
}

}  // namespace tolvane::cscript
