// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/qt_process_runner.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <utility>

#include "operations/job_console.h"
#include "operations/program_lookup.h"
#include "platform/process_group.h"
#include "ui_support/input_blocker.h"
#include "ui_support/qt_text.h"

namespace tolvane {

namespace {

std::string lookUp(const std::string& name) {
    return findProgram(name, fromQt(QCoreApplication::applicationDirPath()),
                       environmentSearchPath(), isExecutableFile);
}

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

// Returns when the process has ended; meanwhile events are handled, user input being dropped by
// the caller's blocker.
void WaitWhilePainting(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    loop.exec();
}

// Time the encoder gets to end its job cleanly after SIGTERM.
constexpr int kStopGraceMilliseconds = 5000;

// Ends the job's process group when the user asks: SIGTERM, then SIGKILL after the grace time.
// Records what was asked in result.
void connectStop(JobConsole& console, QProcess& process, JobResult& result, QTimer& killTimer) {
    killTimer.setSingleShot(true);
    killTimer.setInterval(kStopGraceMilliseconds);
    QObject::connect(&killTimer, &QTimer::timeout, &process,
                     [&] { signalProcessGroup(static_cast<pid_t>(process.processId()), SIGKILL); });
    QObject::connect(&console, &JobConsole::stopRequested, &process, [&](bool rest) {
        result.stopRest = result.stopRest || rest;
        if (result.stopAsked || process.state() != QProcess::Running) return;
        result.stopAsked = true;
        signalProcessGroup(static_cast<pid_t>(process.processId()), SIGTERM);
        killTimer.start();
        console.showStopping();
    });
}

void startInItsOwnGroup(QProcess& process) {
    process.setChildProcessModifier([parent = getpid()] { leadOwnProcessGroup(parent); });
}

EncoderJobResult runJob(const std::string& program, const std::vector<std::string>& argv,
                        const QString& caption) {
    auto console = std::make_unique<JobConsole>(caption);
    const InputBlocker blocker(console.get());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(toQt(program));
    process.setArguments(arguments(argv));
    startInItsOwnGroup(process);
    QObject::connect(&process, &QProcess::readyRead, console.get(),
                     [&] { console->appendOutput(process.readAll()); });
    JobResult result;
    QTimer killTimer;
    connectStop(*console, process, result, killTimer);
    console->show();
    process.start();
    if (process.waitForStarted(-1)) {
        result.started = true;
        const auto group = static_cast<pid_t>(process.processId());
        console->jobStarted();
        WaitWhilePainting(process);
        // Children the encoder left behind (it was killed, or it let one go) end with the job.
        signalProcessGroup(group, SIGKILL);
        console->appendOutput(process.readAll());
        result.exitedNormally = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = result.exitedNormally ? process.exitCode() : -1;
    } else {
        console->appendOutput(process.errorString().toLocal8Bit());
    }
    console->jobEnded();
    // Input that queued up meanwhile is delivered now, while the blocker still drops it.
    QCoreApplication::processEvents();
    // A console the user closed or stopped stays closed; one whose job failed stays open to be
    // read.
    if (jobEnd(result) != JobEnd::Failed) console.reset();
    return {result, std::move(console)};
}

}  // namespace

EncoderJobResult::EncoderJobResult(JobResult ended, std::unique_ptr<JobConsole> console)
    : result(ended), failedConsole(std::move(console)) {}
EncoderJobResult::EncoderJobResult(EncoderJobResult&&) noexcept = default;
EncoderJobResult::~EncoderJobResult() = default;

EncoderJobResult runEncoderJob(const std::vector<std::string>& argv, const QString& caption) {
    const std::string program = argv.empty() ? std::string() : lookUp(argv.front());
    if (program.empty()) {
        discardQueuedInput();
        return {JobResult{}, nullptr};
    }
    return runJob(program, argv, caption);
}

QtProcessRunner::Jobs::Jobs() = default;
QtProcessRunner::Jobs::~Jobs() = default;

JobResult QtProcessRunner::Jobs::run(const std::vector<std::string>& argv,
                                     const std::string& title) {
    std::erase_if(m_failedConsoles, [](const auto& console) { return !console->isVisible(); });
    EncoderJobResult result = runEncoderJob(argv, toQt(title));
    if (result.failedConsole) m_failedConsoles.push_back(std::move(result.failedConsole));
    return result.result;
}

void QtProcessRunner::requireProgram(const std::string& program) const {
    if (!lookUp(program).empty()) return;
    throw programNotFound(program,
                          programSearchDirectories(fromQt(QCoreApplication::applicationDirPath()),
                                                   environmentSearchPath()));
}

}  // namespace tolvane
