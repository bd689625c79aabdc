// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/qt_process_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <utility>

#include "operations/job_console.h"
#include "operations/program_lookup.h"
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

EncoderJobResult runJob(const std::string& program, const std::vector<std::string>& argv,
                        const QString& caption) {
    auto console = std::make_unique<JobConsole>(caption);
    const InputBlocker blocker(console.get());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(toQt(program));
    process.setArguments(arguments(argv));
    QObject::connect(&process, &QProcess::readyRead, console.get(),
                     [&] { console->appendOutput(process.readAll()); });
    bool closedByUser = false;
    QObject::connect(console.get(), &JobConsole::closeRequested, &process, [&] {
        closedByUser = true;
        process.kill();
    });
    console->show();
    process.start();
    int exitCode = -1;
    if (process.waitForStarted(-1)) {
        WaitWhilePainting(process);
        console->appendOutput(process.readAll());
        if (process.exitStatus() == QProcess::NormalExit) exitCode = process.exitCode();
    } else {
        console->appendOutput(process.errorString().toLocal8Bit());
    }
    // Input that queued up meanwhile is delivered now, while the blocker still drops it.
    QCoreApplication::processEvents();
    // A console the user closed stays closed; one whose job failed stays open to be read.
    if (exitCode == 0 || closedByUser) console.reset();
    return {exitCode, std::move(console)};
}

}  // namespace

EncoderJobResult::EncoderJobResult(int code, std::unique_ptr<JobConsole> console)
    : exitCode(code), failedConsole(std::move(console)) {}
EncoderJobResult::EncoderJobResult(EncoderJobResult&&) noexcept = default;
EncoderJobResult::~EncoderJobResult() = default;

EncoderJobResult runEncoderJob(const std::vector<std::string>& argv, const QString& caption) {
    const std::string program = argv.empty() ? std::string() : lookUp(argv.front());
    if (program.empty()) {
        discardQueuedInput();
        return {-1, nullptr};
    }
    return runJob(program, argv, caption);
}

QtProcessRunner::Jobs::Jobs() = default;
QtProcessRunner::Jobs::~Jobs() = default;

int QtProcessRunner::Jobs::run(const std::vector<std::string>& argv, const std::string& title) {
    std::erase_if(m_failedConsoles, [](const auto& console) { return !console->isVisible(); });
    EncoderJobResult result = runEncoderJob(argv, toQt(title));
    if (result.failedConsole) m_failedConsoles.push_back(std::move(result.failedConsole));
    return result.exitCode;
}

void QtProcessRunner::requireProgram(const std::string& program) const {
    if (!lookUp(program).empty()) return;
    throw programNotFound(program,
                          programSearchDirectories(fromQt(QCoreApplication::applicationDirPath()),
                                                   environmentSearchPath()));
}

}  // namespace tolvane
