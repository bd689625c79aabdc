// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace tolvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

void DBusNotifier::notify(const QString& title, const QString& text) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(kService).value())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kService, QStringLiteral("Notify"));
    // app name, id to replace, icon, summary, body, actions, hints, time-out (the server's own)
    call << QStringLiteral("Tolvane") << 0U << QStringLiteral("tolvane") << title << text
         << QStringList() << QVariantMap() << -1;
    // No wait for the reply: the program goes on whether the desktop shows it or not.
    bus.send(call);
}

}  // namespace tolvane
