// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "bench/window/window_driver.h"

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "bench/window/x_watch.h"

namespace tolvane::bench {

namespace {
// The list's white base on a line through the data rows: the first frame has been drawn.
constexpr double kPaintedWhiteShare = 0.3;
// Lies below the first row at 66 and inside the list band, which runs from 45 to 244.
constexpr int kPaintProbeY = 150;
}  // namespace

TolvaneWindow::TolvaneWindow(XWatch& watch, const std::string& program, const std::string& cwd,
                             const std::vector<std::string>& environment)
    : m_watch(watch) {
    // Read before the start, so the time to create the process counts as start-up.
    m_started = nowMilliseconds();
    m_pid = startProcess({program}, cwd, environment);
}

TolvaneWindow::~TolvaneWindow() {
    // kill() leaves m_pid at 0, so a process already ended is not signalled again. The check
    // matters because a signal to process 0 reaches the caller's whole process group.
    if (m_pid > 0) static_cast<void>(kill());
}

double TolvaneWindow::waitPainted(double timeoutMs) {
    const double deadline = m_started + timeoutMs;
    m_window = m_watch.waitForWindow(m_pid, "Tolvane", timeoutMs);
    if (m_window == 0) return -1;
    while (nowMilliseconds() < deadline) {
        // A row that cannot be read yet gives -1, which is below the threshold and leads to
        // another try.
        if (m_watch.whiteShare(m_window, kPaintProbeY) >= kPaintedWhiteShare) {
            return nowMilliseconds() - m_started;
        }
        usleep(200);
    }
    return -1;
}

double TolvaneWindow::mainThreadCpuMs() const {
    // The main thread's id equals the process id, so other threads are left out. The first field
    // is CPU time in nanoseconds; an unreadable file gives 0.
    const std::string path =
        "/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) + "/schedstat";
    std::ifstream stat(path);
    double nanoseconds = 0;
    stat >> nanoseconds;
    return nanoseconds / 1e6;
}

double TolvaneWindow::settle() {
    double last = mainThreadCpuMs();
    while (true) {
        usleep(150000);
        const double now = mainThreadCpuMs();
        // Idle means less than 0.5 ms of CPU time during one 150 ms sleep: readings of 100, 130
        // and 130.2 return 130.2. A call therefore takes at least 150 ms and has no time limit.
        if (now - last < 0.5) return now;
        last = now;
    }
}

void TolvaneWindow::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Waiting for the exit keeps the input in order, as the next command starts only after this
    // one is done.
    if (waitProcess(startProcess(command)).status != 0) throw std::runtime_error("xdotool failed");
}

void TolvaneWindow::click(int x, int y) {
    click(m_window, x, y);
}

void TolvaneWindow::click(xcb_window_t window, int x, int y) {
    xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
             "click", "1"});
}

void TolvaneWindow::typeInto(xcb_window_t window, const std::string& text) {
    // The focus must come first, since the next two commands name no window and go to the focused
    // one. Selecting everything makes the typed text replace the old.
    xdotool({"windowfocus", "--sync", std::to_string(window)});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--clearmodifiers", "--delay", "5", text});
}

void TolvaneWindow::pressKey(xcb_window_t window, const std::string& key) {
    xdotool({"windowfocus", "--sync", std::to_string(window)});
    pressKey(key);
}

void TolvaneWindow::pressKey(const std::string& key) {
    xdotool({"key", "--clearmodifiers", key});
}

Finished TolvaneWindow::kill() {
    ::kill(m_pid, SIGKILL);
    // The wait reaps the child and yields its peak memory; after SIGKILL the status is normally
    // -1.
    const Finished finished = waitProcess(m_pid);
    m_pid = 0;
    return finished;
}

}  // namespace tolvane::bench
