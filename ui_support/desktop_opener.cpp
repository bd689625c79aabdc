// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/desktop_opener.h"

#include <QProcess>

#include "ui_support/qt_text.h"

namespace tolvane {

// Runs one xdg-open process for each open(), owned by m_running until it ends and deletes itself.
// Destroying a QProcess kills a child still running, which can emit its signals, so they are
// disconnected first.
XdgDesktopOpener::~XdgDesktopOpener() {
    // The window that failed would tell may be gone already; the processes end with m_running.
    for (QProcess* process : m_running.findChildren<QProcess*>()) process->disconnect();
}

void XdgDesktopOpener::open(const std::string& path, std::function<void()> failed) {
    auto* process = new QProcess(&m_running);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) failed();
                         // Deferred, because the process is still emitting this signal.
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // A process that never started emits no finished, so it is handled here;
                         // a crash emits both signals and would otherwise call failed twice.
                         if (error != QProcess::FailedToStart) return;
                         failed();
                         process->deleteLater();
                     });
    // Started last, so that both handlers are in place if starting fails.
    process->start(QStringLiteral("xdg-open"), {toQt(path)});
}

}  // namespace tolvane
