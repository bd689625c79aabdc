// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace tolvane {

// Opens files with the desktop's program for them through xdg-open, which hands them on to the
// desktop's own opener (gio, kde-open, ...). Unlike QDesktopServices it learns xdg-open's exit
// status, so a file that nothing could open is told, not only an opener that did not start.
class XdgDesktopOpener {
public:
    XdgDesktopOpener() = default;
    XdgDesktopOpener(const XdgDesktopOpener&) = delete;
    XdgDesktopOpener& operator=(const XdgDesktopOpener&) = delete;
    ~XdgDesktopOpener();

    // Starts xdg-open on path and returns at once; failed runs later, on this thread, when
    // xdg-open could not start or ended unsuccessfully. A run still going when this object is
    // destroyed is ended without calling failed.
    void open(const std::string& path, std::function<void()> failed);

private:
    // Parent of the running xdg-open processes.
    QObject m_running;
};

}  // namespace tolvane
