// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/child_process.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Runs short shell scripts through the different ways of starting a child and checks exit codes,
// output and errors. runChild, runCapturing and runProgram start a child and wait for it, whereas
// startChild returns a pid that waitChild must collect. A ChildSetup carries the optional
// settings: output sink or file, working directory, environment and a callback for the pid.
std::vector<std::string> shell(const std::string& script) {
    return {"sh", "-c", script};
}

TEST(ChildProcessTest, ExitCodesAndSignalsAsEachCallerReportsThem) {
    struct Case {
        const char* script;
        int shellCode;  // runChild and runCapturing
        int plainCode;  // runProgram: -1 for a killed child
    };
    // In the last script $$ is the shell's own pid, so the child itself dies from signal 9. Two of
    // the callers report that as a shell does, 128 + 9 = 137, and runProgram as -1.
    const Case cases[] = {
        {"exit 0", 0, 0},
        {"exit 3", 3, 3},
        {"kill -KILL $$", 128 + 9, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runChild(shell(c.script)).shellCode(), c.shellCode) << c.script;
        EXPECT_EQ(runCapturing(shell(c.script)).exitCode, c.shellCode) << c.script;
        EXPECT_EQ(runProgram(shell(c.script)), c.plainCode) << c.script;
    }
}

TEST(ChildProcessTest, OutputGoesToTheSinkTheFileOrTheCapture) {
    const std::string script = "echo out; echo err >&2";
    std::string piped;
    ChildSetup setup;
    // The sink may be called several times with parts of the output, so it appends. The script's
    // err line goes to standard error and must not arrive here.
    setup.output = [&piped](std::string_view piece) { piped.append(piece); };
    int started = 0;
    setup.started = [&started](int pid) { started = pid; };
    EXPECT_EQ(runChild(shell(script), setup).shellCode(), 0);
    EXPECT_EQ(piped, "out\n");
    EXPECT_GT(started, 0);

    const test::TempDir dir;
    EXPECT_EQ(runProgram(shell(script), dir.file("out.txt")), 0);
    EXPECT_EQ(PosixFileSystem().readWholeFile(dir.file("out.txt")), "out\n");

    // runCapturing takes both outputs, in the order they were written.
    EXPECT_EQ(runCapturing(shell("echo out; echo err >&2; echo again")).output,
              "out\nerr\nagain\n");
}

TEST(ChildProcessTest, AStartedChildRunsWhereAndWithWhatItIsGiven) {
    const test::TempDir dir;
    ChildSetup setup;
    setup.outputPath = dir.file("out.txt");
    setup.workingDirectory = dir.makeFolder("work");
    // HOME is normally set already, so this shows that a given value replaces an inherited one.
    setup.environment = {"TOLVANE_CHILD_TEST=given", "HOME=/elsewhere"};
    // pwd shows the working directory, and the echo shows both variables as the child sees them.
    const int pid = startChild(shell("pwd; echo \"$TOLVANE_CHILD_TEST $HOME\""), setup);
    const ChildExit exit = waitChild(pid);
    EXPECT_EQ(exit.shellCode(), 0);
    EXPECT_GT(exit.peakKiB, 0);
    EXPECT_EQ(PosixFileSystem().readWholeFile(dir.file("out.txt")),
              dir.file("work") + "\ngiven /elsewhere\n");

    // A sink is for runChild, which stays until the child ends; startChild returns at once and
    // refuses it.
    ChildSetup piped;
    piped.output = [](std::string_view) {};
    EXPECT_THROW(static_cast<void>(startChild(shell("exit 0"), piped)), std::logic_error);
}

TEST(ChildProcessTest, AProgramThatCannotStartIsToldApart) {
    const std::vector<std::string> missing{"tolvane-no-such-program"};
    try {
        static_cast<void>(runChild(missing));
        // Reached when nothing was thrown; without it a program that started would let the test
        // pass.
        ADD_FAILURE() << "a missing program started";
    } catch (const ChildProcessError& error) {
        EXPECT_EQ(error.kind(), ChildProcessError::Kind::NotStarted);
        EXPECT_EQ(std::string(error.what()), "tolvane-no-such-program was not found on PATH");
    }
    try {
        // A name with a slash is not looked up on PATH, so the message gives the system's reason
        // instead.
        static_cast<void>(runChild({"/nonexistent/tolvane-no-such-program"}));
        ADD_FAILURE() << "a missing path started";
    } catch (const ChildProcessError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot start /nonexistent/tolvane-no-such-program: No such file or directory");
    }
    // These two do not throw but return -1. For runProgram a killed child gives the same value, so
    // callers that must tell them apart need runChild.
    EXPECT_EQ(runProgram(missing), -1);
    const CapturedRun run = runCapturing(missing);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace tolvane
