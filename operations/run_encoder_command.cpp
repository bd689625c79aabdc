// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/run_encoder_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>

#include "operations/input_blocker.h"
#include "operations/job_console.h"
#include "operations/program_lookup.h"
#include "ui_support/qt_text.h"

namespace tolvane {

namespace {

// Turns an argument list into one child process and hands back its exit code. The program is
// looked up first, and only a found one reaches runJob, which ties the process to a console window
// and an input blocker. WaitWhilePainting then keeps events flowing until the process is over, so
// output and a close request are handled during the job.
std::string lookUp(const std::string& name) {
    return findProgram(name, fromQt(QCoreApplication::applicationDirPath()),
                       environmentSearchPath(), isExecutableFile);
}

// For display only: arguments are joined by spaces without quoting, so one that holds a space
// looks like two here. The process itself gets the separate list from arguments().
QString jobCaption(const std::vector<std::string>& argv) {
    QStringList parts;
    for (const std::string& argument : argv) parts << toQt(argument);
    return parts.join(QLatin1Char(' '));
}

// Starts at 1 because QProcess passes the program itself as the first argument; argv[0] only
// serves the lookup.
QStringList arguments(const std::vector<std::string>& argv) {
    QStringList list;
    for (std::size_t i = 1; i < argv.size(); ++i) list << toQt(argv[i]);
    return list;
}

// Input given while no job ran is dropped all the same, as after a job.
void discardQueuedInput() {
    const InputBlocker blocker(nullptr);
    QCoreApplication::processEvents();
}

// The order of the locals matters: they are destroyed in reverse, so the process goes before the
// blocker and console that its connections and the wait rely on.
int runJob(const std::string& program, const std::vector<std::string>& argv) {
    JobConsole console(jobCaption(argv));
    const InputBlocker blocker(&console);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(toQt(program));
    process.setArguments(arguments(argv));
    QObject::connect(&process, &QProcess::readyRead, &console,
                     [&] { console.appendOutput(process.readAll()); });
    // A killed process does not count as a normal exit, so closing the console leaves exitCode at
    // -1.
    QObject::connect(&console, &JobConsole::closeRequested, &process, [&] { process.kill(); });
    console.show();
    process.start();
    int exitCode = -1;
    if (process.waitForStarted(-1)) {
        WaitWhilePainting(process);
        // Picks up output still buffered when the process ended.
        console.appendOutput(process.readAll());
        if (process.exitStatus() == QProcess::NormalExit) exitCode = process.exitCode();
    }
    // Input that queued up meanwhile is delivered now, while the blocker still drops it.
    QCoreApplication::processEvents();
    return exitCode;
}

}  // namespace

void WaitWhilePainting(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that fails to start never emits finished, so the loop needs this second way out.
    // Other errors, such as a failed read, can leave the process running and must not end the
    // wait.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    if (process.state() != QProcess::NotRunning) loop.exec();
}

int RunEncoderCommand(const std::vector<std::string>& argv) {
    const std::string program = argv.empty() ? std::string() : lookUp(argv.front());
    if (program.empty()) {
        discardQueuedInput();
        return -1;
    }
    return runJob(program, argv);
}

void QtProcessRunner::requireProgram(const std::string& program) const {
    if (!lookUp(program).empty()) return;
    throw programNotFound(program,
                          programSearchDirectories(fromQt(QCoreApplication::applicationDirPath()),
                                                   environmentSearchPath()));
}

}  // namespace tolvane
