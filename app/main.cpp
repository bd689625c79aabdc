// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_state.h"
#include "app/start_listing.h"
#include "app/t_main_window.h"
#include "platform/file_system.h"
#include "ui_support/application_title.h"
#include "ui_support/japanese_fonts.h"
#include "ui_support/qt_translations.h"

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

// What main() says instead of opening a display when the command line is refused: read before Qt
// has seen the arguments, so a mistyped option gets its usage even where no display opens.
std::string refusalWithoutDisplay;

std::string refusalText(const std::string& error) {
    return "tolvane: " + error + "\n" + tolvane::usageText();
}

// Qt ends the program with a fatal message when it finds no display to open; this says so in one
// line and exits instead of aborting. The warnings Qt gives while it tries are dropped: that line
// says what they would.
void whileOpeningTheDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    if (!refusalWithoutDisplay.empty()) {
        std::fputs(refusalWithoutDisplay.c_str(), stderr);
        std::_Exit(2);
    }
    std::fputs(
        "tolvane: cannot open a display; start it in a desktop session "
        "(DISPLAY or WAYLAND_DISPLAY set)\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
}

int refuse(const std::string& error) {
    std::fputs(refusalText(error).c_str(), stderr);
    return 2;
}

int answer(const tolvane::CommandLine& line) {
    const bool help = line.action == tolvane::CommandLine::Action::Help;
    std::fputs((help ? tolvane::usageText() : tolvane::versionText()).c_str(), stdout);
    return 0;
}

std::string currentDirectory() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Without a directory on the command line Tolvane lists the directory its settings name; that
// listing begins before Qt starts, so that the disk's time passes while Qt and the windows start.
std::unique_ptr<tolvane::StartListing> startListing() {
    const std::optional<std::string> dir = tolvane::directoryListedAtStart(
        tolvane::PosixFileSystem(),
        tolvane::settingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    return dir ? std::make_unique<tolvane::StartListing>(*dir) : nullptr;
}

// The main window creates and owns the dialogs and the services it runs over.
int runMainWindow(QApplication& application, const std::string& listedDir,
                  tolvane::StartListing* early) {
    tolvane::setApplicationTitle();
    tolvane::installJapaneseFontSubstitutes();
    tolvane::installQtTranslations(application, QLocale::system());

    tolvane::TMainWindow mainWindow(listedDir, early);
    // The other windows may still be open (a dialog, a console): the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&mainWindow, &tolvane::TMainWindow::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    using tolvane::CommandLine;
    // Answered before any display is opened, so they work everywhere.
    if (tolvane::asksForHelpOrVersion(argumentsOf(argc, argv))) {
        return answer(tolvane::parseCommandLine(argumentsOf(argc, argv)));
    }

    const CommandLine firstReading =
        tolvane::parseCommandLine(tolvane::withoutQtOptions(argumentsOf(argc, argv)));
    if (firstReading.action == CommandLine::Action::Refused) {
        refusalWithoutDisplay = refusalText(firstReading.error);
    }
    const bool listsTheSettingsDirectory =
        firstReading.action == CommandLine::Action::Run && firstReading.directory.empty();
    const std::unique_ptr<tolvane::StartListing> early =
        listsTheSettingsDirectory ? startListing() : nullptr;

    const QtMessageHandler previous = qInstallMessageHandler(whileOpeningTheDisplay);
    // Takes Qt's own options (-platform, -style, ...) out of argc and argv.
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);

    const CommandLine line = tolvane::parseCommandLine(argumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Refused) return refuse(line.error);
    std::string listedDir;
    if (!line.directory.empty()) {
        listedDir = tolvane::startDirectory(line.directory, currentDirectory());
        std::error_code error;
        if (!std::filesystem::is_directory(listedDir, error)) {
            return refuse("'" + line.directory + "' is not a directory");
        }
    }
    return runMainWindow(application, listedDir, early.get());
}
