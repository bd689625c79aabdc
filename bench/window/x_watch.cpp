// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "bench/window/x_watch.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "bench/support/bench_support.h"

namespace tolvane::bench {

namespace {

// Observes top-level windows over its own xcb connection, sending a request and blocking for the
// reply. The constructor must first set up the root and the property atoms, which the searches
// rely on. findMapped makes one pass over the root's children, and the two wait functions repeat
// it until a deadline; the pixel readers fetch part of a window and reduce it to a share or a
// hash. xcb leaves freeing a reply to the caller, so Owned does that on early returns too.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Deduces the reply type at the call. A null reply stays null in the result, so callers can test
// it to detect a failed request.
template <typename Reply>
Owned<Reply> own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

}  // namespace

XWatch::XWatch() {
    // The null name selects the display from the DISPLAY variable. A failed connection still
    // returns an object, so the error has to be asked for separately.
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) throw std::runtime_error("no X display");
    // Takes the first screen's root; windows on other screens are not seen.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::uint32_t black = 0;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_BACK_PIXEL, &black);
    // A new background pixel does not repaint by itself, so the root is cleared. Zero width and
    // height extend the area to its edges.
    xcb_clear_area(m_connection, 0, m_root, 0, 0, 0, 0);
    xcb_flush(m_connection);
    m_pidAtom = atom("_NET_WM_PID");
    m_nameAtom = atom("_NET_WM_NAME");
    m_utf8Atom = atom("UTF8_STRING");
}

XWatch::~XWatch() {
    xcb_disconnect(m_connection);
}

xcb_atom_t XWatch::atom(const char* name) {
    auto reply = own(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : 0;
}

pid_t XWatch::windowPid(xcb_window_t window) {
    auto reply = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A window without the property still gets a reply, with an empty value, so the length is
    // checked before four bytes are read.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

std::string XWatch::title(xcb_window_t window) {
    // The length is counted in 32-bit units, so titles are cut at 1024 bytes.
    auto reply = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_nameAtom, m_utf8Atom, 0, 256),
        nullptr));
    if (!reply) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The property has no terminating zero, so the length must be given.
    return std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// Looks only at direct children of the root, so it relies on no window manager having put the
// windows into frames of its own.
xcb_window_t XWatch::findMapped(pid_t pid, const std::string& prefix, xcb_window_t except) {
    auto tree =
        own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = own(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        // A window can vanish after the tree was read; its reply is then null and it is skipped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        if (children[i] == except) continue;
        // An empty prefix matches every title, even a missing one, which is how waitForOtherWindow
        // searches by process alone.
        if (windowPid(children[i]) == pid && title(children[i]).starts_with(prefix)) {
            return children[i];
        }
    }
    return 0;
}

xcb_window_t XWatch::waitForWindow(pid_t pid, const std::string& prefix, double timeoutMs) {
    const double deadline = nowMilliseconds() + timeoutMs;
    // A timeout of 0 returns without a single search.
    while (nowMilliseconds() < deadline) {
        if (const xcb_window_t window = findMapped(pid, prefix)) return window;
        usleep(500);
    }
    return 0;
}

xcb_window_t XWatch::waitForOtherWindow(pid_t pid, xcb_window_t except, double timeoutMs) {
    const double deadline = nowMilliseconds() + timeoutMs;
    while (nowMilliseconds() < deadline) {
        if (const xcb_window_t window = findMapped(pid, {}, except)) return window;
        usleep(500);
    }
    return 0;
}

bool XWatch::mapped(xcb_window_t window) {
    auto attributes = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

double XWatch::whiteShare(xcb_window_t window, int y) {
    auto geometry =
        own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // The server refuses an image that reaches outside the window, so a row beyond the height is
    // rejected here.
    if (!geometry || y >= geometry->height) return -1;
    auto image = own(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                          static_cast<std::int16_t>(y), geometry->width, 1, ~0U),
                            nullptr));
    if (!image) return -1;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    int white = 0;
    // The mask drops the top byte, which holds no colour at depth 24, so 0x00FFFFFF and 0xFFFFFFFF
    // both count. 300 such pixels out of 1000 give 0.3.
    for (int i = 0; i < count; ++i) white += (pixels[i] & 0xFFFFFFU) == 0xFFFFFFU;
    return count > 0 ? static_cast<double>(white) / count : -1;
}

std::uint64_t XWatch::contentHash(xcb_window_t window, int top, int height) {
    auto geometry =
        own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!geometry) return 0;
    auto image =
        own(xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                              static_cast<std::int16_t>(top), geometry->width,
                                              static_cast<std::uint16_t>(height), ~0U),
                                nullptr));
    // 0 stands for a band that could not be read, for instance one reaching below the window.
    if (!image) return 0;
    const auto* bytes = xcb_get_image_data(image.get());
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (int i = 0; i < xcb_get_image_data_length(image.get()); ++i) {
        // The multiplication wraps at 64 bits by design. Position counts as well as value, so the
        // same rows in another order change the hash.
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace tolvane::bench
