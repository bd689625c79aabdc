// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// The desktop notification at the end of an encoding run, sent to a notification service that
// this test registers on a session bus of its own (run under dbus-run-session).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/t_main_window.h"
#include "encoder_settings/t_enc_option_dlg.h"
#include "tests/support_ui/window_fixture.h"
#include "ui_support/desktop_notifier.h"

namespace tolvane::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// Stands in for the desktop's notification server; keeps the summary and body of each call.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList received;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        static_cast<void>(replacesId);
        static_cast<void>(appIcon);
        static_cast<void>(actions);
        static_cast<void>(hints);
        static_cast<void>(expireTimeout);
        received << appName + QLatin1Char('|') + summary + QLatin1Char('|') + body;
        return static_cast<uint>(received.size());
    }
};

}  // namespace

class EncodingNotificationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus; run the test under dbus-run-session");
        qputenv("TOLVANE_FAKE_EXIT", "0");
    }

    void withoutAServiceNothingIsSentAndNothingWaits() {
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
        DBusNotifier().notify(QStringLiteral("Tolvane"), QStringLiteral("text"));
        QCOMPARE(runOneJob(0), QStringList());
    }

    void aShortRunIsNotNotified() {
        registerService();
        QCOMPARE(runOneJob(0), QStringList());
    }

    // The one long test: a run has to take more than 30 s to be worth a notification.
    void aRunLongerThanHalfAMinuteIsNotifiedInOneLine() {
        registerService();
        QCOMPARE(runOneJob(30500), QStringList{QStringLiteral(
                                       "Tolvane|Tolvane: エンコードが終わりました|エンコード 1 件、"
                                       "失敗 0 件、中止 0 件、未実行 0 件")});
    }

private:
    void registerService() {
        if (m_bus) return;
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("notification-service")));
        QVERIFY(m_bus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_service,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(m_bus->registerService(kService));
    }

    // Encodes one marked row with the fake encoder sleeping for sleepMs; returns the
    // notifications the service got.
    QStringList runOneJob(int sleepMs) {
        m_service.received.clear();
        WindowFixture fixture;
        qputenv("TOLVANE_FAKE_LOG", QByteArray::fromStdString(fixture.dir.file("jobs.log")));
        qputenv("TOLVANE_FAKE_SLEEP_MS", QByteArray::number(sleepMs));
        fixture.dir.write("pelmoDlg.env", "/enc/\r\n10\r\n20\r\n0\r\n");
        DBusNotifier notifier;
        MainWindowServices services = fixture.services();
        services.notifier = &notifier;
        TMainWindow window(services);
        window.grid().setRowCount(2);
        window.grid().setCell(0, 1, "*");
        window.grid().setCell(9, 1, "name1");
        window.grid().setCell(11, 1, "N1.m2p");
        QTimer::singleShot(0, window.EncOptionDlg, [&window] {
            window.EncOptionDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        window.ActionEncode->trigger();
        // The call goes out without a wait; give the service time to take it.
        QTest::qWait(500);
        return m_service.received;
    }

    NotificationService m_service;
    std::unique_ptr<QDBusConnection> m_bus;
};

}  // namespace tolvane::test

QTEST_MAIN(tolvane::test::EncodingNotificationTest)
#include "encoding_notification_test.moc"
