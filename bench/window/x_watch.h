// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace tolvane::bench {

// Watches the display's top-level windows: which process maps one, and when a window shows
// painted content. The root is made plain black, so unpainted areas never look like content.
class XWatch {
public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // The first window of process pid whose title starts with title and that is mapped, waiting
    // up to timeoutMs; 0 when none came.
    [[nodiscard]] xcb_window_t waitForWindow(pid_t pid, const std::string& title, double timeoutMs);

    // A mapped window of pid other than except, waiting up to timeoutMs; 0 when none came.
    [[nodiscard]] xcb_window_t waitForOtherWindow(pid_t pid, xcb_window_t except, double timeoutMs);

    // True while window is mapped.
    [[nodiscard]] bool mapped(xcb_window_t window);

    // The share (0 to 1) of pure white pixels on one line of the window; -1 when it cannot be
    // read (not mapped).
    [[nodiscard]] double whiteShare(xcb_window_t window, int y);

    // A checksum of a band of the window's content, to tell when it changed.
    [[nodiscard]] std::uint64_t contentHash(xcb_window_t window, int top, int height);

    [[nodiscard]] std::string title(xcb_window_t window);

private:
    [[nodiscard]] xcb_atom_t atom(const char* name);
    [[nodiscard]] pid_t windowPid(xcb_window_t window);
    [[nodiscard]] xcb_window_t findMapped(pid_t pid, const std::string& title,
                                          xcb_window_t except = 0);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_nameAtom = 0;
    xcb_atom_t m_utf8Atom = 0;
};

}  // namespace tolvane::bench
