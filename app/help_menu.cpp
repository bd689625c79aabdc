// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/help_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include "app/about_text.h"
#include "app/user_guide.h"
#include "platform/program_search.h"
#include "ui_support/guarded_handler.h"
#include "ui_support/qt_text.h"

namespace tolvane {

namespace {

// A program named ffmpeg that does not answer must not hold the window for long.
constexpr int kVersionWaitMs = 3000;

std::string askFfmpegVersion(const std::string& program) {
    QProcess process;
    // With both channels merged, the readLine below sees the version line whichever stream the
    // program writes it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(toQt(program), {QStringLiteral("-version")});
    // Blocks the window's thread for up to 3 seconds. It is also false when the program could not
    // be started; the kill then has nothing to end and the version stays unknown.
    if (!process.waitForFinished(kVersionWaitMs)) {
        process.kill();
        // Waits for the killed process to end, so that process is not destroyed while its child
        // still runs.
        process.waitForFinished();
        return {};
    }
    // Only the first line counts. It still carries its line end, where ffmpegVersion stops.
    return ffmpegVersion(process.readLine().toStdString());
}

AboutFacts currentFacts() {
    AboutFacts facts;
    facts.qtVersion = qVersion();
    facts.ffmpegPath = findOnSearchPath("ffmpeg", environmentSearchPath(), isExecutableFile);
    // Without a path no process is started, and the empty path makes aboutText write its "not
    // found" line.
    if (!facts.ffmpegPath.empty()) facts.ffmpegVersion = askFfmpegVersion(facts.ffmpegPath);
    return facts;
}

}  // namespace

HelpMenu::HelpMenu(QMainWindow& window, const FileSystem& files, DesktopOpener open,
                   MainWindowShell& shell, MessageBoxes& boxes)
    : QObject(&window),
      m_window(window),
      m_files(files),
      m_open(std::move(open)),
      m_shell(shell),
      m_boxes(boxes) {
    Help1 = window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    Help1->setObjectName(QStringLiteral("Help1"));
    HelpGuide = Help1->addAction(QStringLiteral("使い方(&U)"));
    HelpGuide->setObjectName(QStringLiteral("HelpGuide"));
    HelpAbout = Help1->addAction(QStringLiteral("Tolvane について(&A)"));
    HelpAbout->setObjectName(QStringLiteral("HelpAbout"));
    // Passing this as context ends the connection when the menu object is destroyed, so the lambda
    // cannot run on a dead object.
    connect(HelpGuide, &QAction::triggered, this,
            [this] { guarded(m_boxes, &m_window, [this] { showGuide(); }); });
    connect(HelpAbout, &QAction::triggered, this,
            [this] { guarded(m_boxes, &m_window, [this] { showAbout(); }); });
}

void HelpMenu::showGuide() {
    // The guide is sought from the executable's folder, so the directory Tolvane was started in
    // does not matter.
    openUserGuide(m_files, fromQt(QCoreApplication::applicationDirPath()), m_open, m_shell);
}

// The box stays open beside the main window without holding it, and is made again at each
// showing, since ffmpeg may have been installed meanwhile.
void HelpMenu::showAbout() {
    // Null at the first showing, where delete does nothing. Closing the box only hides it, so a
    // later call still finds the old one here and at most one exists.
    delete m_aboutBox;
    m_aboutBox = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tolvane について"),
                                 toQt(aboutText(currentFacts())), QMessageBox::Close, &m_window);
    m_aboutBox->setObjectName(QStringLiteral("AboutBox"));
    m_aboutBox->setIconPixmap(m_window.windowIcon().pixmap(64, 64));
    m_aboutBox->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // button() finds this one only because the constructor above was given QMessageBox::Close.
    m_aboutBox->button(QMessageBox::Close)->setText(QStringLiteral("閉じる"));
    m_aboutBox->setWindowModality(Qt::NonModal);
    m_aboutBox->show();
}

}  // namespace tolvane
