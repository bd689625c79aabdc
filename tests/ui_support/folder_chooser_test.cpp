// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/folder_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/temp_dir.h"

namespace tolvane {

class FolderChooserTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<test::TempDir>();
        m_dir->makeFolder("rec");
        m_dir->write("200501010000001.svi", "not read");
        m_start = QString::fromStdString(m_dir->path()) + QLatin1Char('/');
    }
    void cleanup() { m_dir.reset(); }

    void choosingAFolderGivesItEndingInASlashAndStartsThereNextTime() {
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        QString startedIn;
        bool foldersOnly = false;
        whenShown([&](QFileDialog& dialog) {
            startedIn = dialog.directory().absolutePath() + QLatin1Char('/');
            foldersOnly = dialog.fileMode() == QFileDialog::Directory &&
                          dialog.testOption(QFileDialog::ShowDirsOnly) &&
                          !(dialog.filter() & QDir::Files);
            dialog.selectFile(m_start + QStringLiteral("rec"));
            static_cast<QDialog&>(dialog).accept();  // as the Open button does
        });
        QCOMPARE(chooser.execute(nullptr), m_start + QStringLiteral("rec/"));
        QCOMPARE(startedIn, m_start);
        QVERIFY(foldersOnly);
        QCOMPARE(chooser.initialDir(), m_start + QStringLiteral("rec/"));
    }

    void cancelGivesNothingAndKeepsTheStart() {
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        whenShown([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(chooser.execute(nullptr), QString());
        QCOMPARE(chooser.initialDir(), m_start);
    }

    void asDirectoryEndsInOneSlash() {
        QCOMPARE(asDirectory(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
        QCOMPARE(asDirectory(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
        QCOMPARE(asDirectory(QStringLiteral("/")), QStringLiteral("/"));
        QCOMPARE(asDirectory(QString()), QString());
    }

private:
    // Runs act on the chooser's dialog once it is shown (Qt's own dialog: offscreen has no
    // native one).
    static void whenShown(std::function<void(QFileDialog&)> act) {
        QTimer::singleShot(0, qApp, [act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("no folder chooser shown");
            act(*dialog);
        });
    }

    std::unique_ptr<test::TempDir> m_dir;
    QString m_start;
};

}  // namespace tolvane

QTEST_MAIN(tolvane::FolderChooserTest)
#include "folder_chooser_test.moc"
