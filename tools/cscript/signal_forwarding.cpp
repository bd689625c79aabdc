// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/signal_forwarding.h"

#include <atomic>
#include <csignal>

namespace tolvane::cscript {
namespace {

std::atomic<pid_t> g_targets[4];
std::atomic<int> g_signal{0};

extern "C" void forwardSignal(int signalNumber) {
    g_signal.store(signalNumber);
    for (const std::atomic<pid_t>& target : g_targets) {
        const pid_t child = target.load();
        if (child > 0) kill(child, signalNumber);
    }
}

// Puts to in the first slot that holds from.
void exchangeTarget(pid_t from, pid_t to) {
    for (std::atomic<pid_t>& target : g_targets) {
        pid_t expected = from;
        if (target.compare_exchange_strong(expected, to)) return;
    }
}

}  // namespace

void installSignalForwarding() {
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
    // A closed console must not end us while ffmpeg goes on writing.
    std::signal(SIGPIPE, SIG_IGN);
}

void addForwardTarget(pid_t child) {
    exchangeTarget(0, child);
    if (const int pending = g_signal.load()) kill(child, pending);
}

void removeForwardTarget(pid_t child) {
    exchangeTarget(child, 0);
}

int receivedSignal() {
    return g_signal.load();
}

}  // namespace tolvane::cscript
