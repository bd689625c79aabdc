// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "bench/support/bench_support.h"

namespace tolvane::bench {

class XWatch;

// One tolvane process on the display, started in a directory, driven with xdotool.
class TolvaneWindow {
public:
    // Geometry of the main window's client area (as the end-to-end tests use it).
    static constexpr int kHeadingY = 50;
    static constexpr int kFirstRowY = 66;
    static constexpr int kTitleHeadingX = 150;
    static constexpr int kExportButtonX = 37;
    static constexpr int kToolButtonY = 33;
    static constexpr int kListTop = 45;
    static constexpr int kListHeight = 200;

    TolvaneWindow(XWatch& watch, const std::string& program, const std::string& cwd,
                  const std::vector<std::string>& environment);
    ~TolvaneWindow();
    TolvaneWindow(const TolvaneWindow&) = delete;
    TolvaneWindow& operator=(const TolvaneWindow&) = delete;

    // Milliseconds from the start of the process until its main window shows the list painted;
    // -1 when it did not within timeoutMs.
    [[nodiscard]] double waitPainted(double timeoutMs);

    // CPU time the process's main thread has used so far.
    [[nodiscard]] double mainThreadCpuMs() const;

    // Waits until the main thread has been idle for a while; returns its CPU time then.
    double settle();

    void click(int x, int y);
    void click(xcb_window_t window, int x, int y);
    // Focuses window, replaces its focused field's text with text (without pressing Return).
    void typeInto(xcb_window_t window, const std::string& text);
    void pressKey(xcb_window_t window, const std::string& key);
    // Presses key in whatever window has the focus.
    void pressKey(const std::string& key);

    [[nodiscard]] xcb_window_t window() const { return m_window; }
    [[nodiscard]] pid_t pid() const { return m_pid; }

    // Ends the process at once; returns its peak memory and status.
    Finished kill();

private:
    void xdotool(const std::vector<std::string>& arguments);

    XWatch& m_watch;
    pid_t m_pid = 0;
    double m_started = 0;
    xcb_window_t m_window = 0;
};

}  // namespace tolvane::bench
