// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/folder_chooser.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/temp_dir.h"

namespace tolvane {

// Drives QtFolderChooser through Qt's own file dialog and checks the folder it returns, where it
// starts next time and what it leaves behind. execute blocks until the dialog is closed, so a test
// first hands whenShown the action that will pick, cancel or inspect, and then calls execute.
// Actions store what they see in local variables, most of which are compared after execute has
// returned. init and cleanup give each test function a temporary directory of its own, with one
// subfolder and one file.
class FolderChooserTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<test::TempDir>();
        m_dir->makeFolder("rec");
        m_dir->write("200501010000001.svi", "not read");
        // Ends in a slash, the form in which the chooser returns folders, so the two can be
        // compared directly.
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
            // Folder mode, the folders-only option and a filter without files must come together
            // for the dialog to list folders alone.
            foldersOnly = dialog.fileMode() == QFileDialog::Directory &&
                          dialog.testOption(QFileDialog::ShowDirsOnly) &&
                          !(dialog.filter() & QDir::Files);
            dialog.selectFile(m_start + QStringLiteral("rec"));
            // accept is protected in QFileDialog but public in QDialog. As it is virtual, the call
            // through the base class still runs the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();  // as the Open button does
        });
        QCOMPARE(chooser.execute(nullptr), m_start + QStringLiteral("rec/"));
        QCOMPARE(startedIn, m_start);
        QVERIFY(foldersOnly);
        QCOMPARE(chooser.initialDir(), m_start + QStringLiteral("rec/"));
    }

    // The dialog is kept between answers; the name picked last must not carry over to the next.
    void showingAgainStartsInTheChosenFolderWithNothingPicked() {
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        whenShown([&](QFileDialog& dialog) {
            dialog.selectFile(m_start + QStringLiteral("rec"));
            static_cast<QDialog&>(dialog).accept();
        });
        QCOMPARE(chooser.execute(nullptr), m_start + QStringLiteral("rec/"));
        QString startedIn;
        QStringList picked;
        whenShown([&](QFileDialog& dialog) {
            startedIn = dialog.directory().absolutePath() + QLatin1Char('/');
            // With nothing picked, selectedFiles gives the current folder itself. A rec left over
            // from the first answer would show up as a path below it.
            picked = dialog.selectedFiles();
            dialog.reject();
        });
        QCOMPARE(chooser.execute(nullptr), QString());
        QCOMPARE(startedIn, m_start + QStringLiteral("rec/"));
        QCOMPARE(picked, QStringList{m_start + QStringLiteral("rec")});
        // Cancelling the second time keeps the folder chosen the first time.
        QCOMPARE(chooser.initialDir(), m_start + QStringLiteral("rec/"));
    }

    // The dialog is kept hidden between answers: what a new dialog would give, it must give again.
    void showingAgainTypesIntoTheNameAndLeavesNoCompletionsOpen() {
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        QWidget* completions = nullptr;
        whenShown([&](QFileDialog& dialog) {
            // The widgets are found by the object names that Qt's own dialog gives them.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name && name->completer());
            completions = name->completer()->popup();
            // Opens the completion list and moves the focus to the file list, the state that must
            // not be seen when the dialog is shown again.
            completions->show();
            dialog.findChild<QListView*>(QStringLiteral("listView"))->setFocus();
            static_cast<QDialog&>(dialog).reject();
        });
        QCOMPARE(chooser.execute(nullptr), QString());
        // The popup belongs to the dialog, which lives on between answers, so the pointer may
        // still be used here.
        QVERIFY(completions && !completions->isVisible());
        QWidget* focused = nullptr;
        whenShown([&](QFileDialog& dialog) {
            // Read while the dialog is shown, before reject hides it.
            focused = dialog.focusWidget();
            dialog.reject();
        });
        QCOMPARE(chooser.execute(nullptr), QString());
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("fileNameEdit"));
    }

    void cancelGivesNothingAndKeepsTheStart() {
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        whenShown([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(chooser.execute(nullptr), QString());
        QCOMPARE(chooser.initialDir(), m_start);
    }

    // A recorder's directory holds thousands of index files; the chooser must not open them.
    void showingADirectoryOpensNoFileInIt() {
        // Counting from 10 to 59 keeps the names at fifteen digits.
        for (int i = 0; i < 50; ++i)
            m_dir->write("2005010100000" + std::to_string(10 + i) + ".svi", "x");
        // Non-blocking, so that reading the events later stops when there are no more instead of
        // waiting for new ones.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // The watch begins after the files were written, so that writing them is not recorded.
        QVERIFY(inotify_add_watch(watch, m_dir->path().c_str(), IN_OPEN | IN_ACCESS) >= 0);
        QtFolderChooser chooser;
        chooser.setInitialDir(m_start);
        bool loaded = false;
        whenShown([&loaded](QFileDialog& dialog) {
            auto* model = dialog.findChild<QFileSystemModel*>();
            if (model) {
                // The spy is set up before the row count is looked at, so a signal arriving during
                // the wait is caught. The wait gives up after 5 seconds and leaves loaded false.
                QSignalSpy directoryLoaded(model, &QFileSystemModel::directoryLoaded);
                // Loaded already, or once the model says so; then the view has asked for each row.
                const QModelIndex shown = model->index(dialog.directory().absolutePath());
                loaded = model->rowCount(shown) > 0 || directoryLoaded.wait(5000);
                // Lets the view handle the new rows, which is when it could open files to find
                // their icons or types.
                QCoreApplication::processEvents();
            }
            dialog.reject();
        });
        QCOMPARE(chooser.execute(nullptr), QString());
        // If the listing never loaded, the absence of events would prove nothing.
        QVERIFY(loaded);
        QStringList opened;
        // Aligned because the bytes are read as inotify_event structures.
        alignas(inotify_event) char buffer[16384];
        for (ssize_t count; (count = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events on the watched directory itself carry no name, and listing it causes
                // some; those with a name concern an entry in it.
                if (event->len > 0) opened << QString::fromUtf8(event->name);
                // Events vary in size: the fixed part is followed by len bytes of name, including
                // its zero padding.
                at += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u' ')));
    }

    void asDirectoryEndsInOneSlash() {
        QCOMPARE(asDirectory(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
        QCOMPARE(asDirectory(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
        QCOMPARE(asDirectory(QStringLiteral("/")), QStringLiteral("/"));
        // An empty path stays empty; a slash added to it would turn it into the root directory.
        QCOMPARE(asDirectory(QString()), QString());
    }

private:
    // Runs act on the chooser's dialog once it is shown (Qt's own dialog: offscreen has no
    // native one).
    static void whenShown(std::function<void(QFileDialog&)> act) {
        // The timer fires once execute runs the dialog's event loop. act is copied into the
        // timer's lambda because whenShown returns first, but what it captured by reference must
        // live until execute is done.
        QTimer::singleShot(0, qApp, [act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Ends the whole run, as there is no dialog to act on.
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
