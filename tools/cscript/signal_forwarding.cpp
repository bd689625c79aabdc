#include "tools/cscript/signal_forwarding.h"

#include <atomic>
#include <csignal>

namespace tolvane::cscript {
namespace {

std::atomic<pid_t> g_target{0};
std::atomic<int> g_signal{0};

extern "C" void forwardSignal(int signalNumber) {
    g_signal.store(signalNumber);
    const pid_t target = g_target.load();
    if (target > 0) kill(target, signalNumber);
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

void setForwardTarget(pid_t child) {
    g_target.store(child);
    const int pending = g_signal.load();
    if (child > 0 && pending != 0) kill(child, pending);
}

int receivedSignal() {
    return g_signal.load();
}

}  // namespace tolvane::cscript
