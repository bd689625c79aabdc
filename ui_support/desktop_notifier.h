// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace tolvane {

// Shows a short message on the desktop, outside the program's windows.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // Sends the message when the desktop has a notification service; else does nothing.
    virtual void notify(const QString& title, const QString& text) = 0;
};

// The freedesktop.org notification service (org.freedesktop.Notifications) on the session bus.
class DBusNotifier final : public DesktopNotifier {
public:
    void notify(const QString& title, const QString& text) override;
};

}  // namespace tolvane
