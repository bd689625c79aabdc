// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

using Action = CommandLine::Action;

// One row pairs an argument list with the three CommandLine fields it must give; directory and
// error are both empty for Help and Version, and a Refused row leaves the directory empty.
struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string directory;
    std::string error;
};

TEST(ProgramCommandLineTest, ArgumentsGiveTheActionTheDirectoryOrTheRefusal) {
    // The first of --help and --version decides, so {"--version", "--help"} is Version. Either one
    // outranks a refusal and drops a directory already read, as {"rec", "--bogus", "--version"}
    // shows. After "--" everything is a directory, even "--help"; a lone "-" is one too.
    const Case cases[] = {
        {{}, Action::Run, "", ""},
        {{"rec"}, Action::Run, "rec", ""},
        {{"/media/rec/"}, Action::Run, "/media/rec/", ""},
        {{"-"}, Action::Run, "-", ""},
        {{"--", "-rec"}, Action::Run, "-rec", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"rec", "--bogus", "--version"}, Action::Version, "", ""},
        {{"--version", "--help"}, Action::Version, "", ""},
        {{"--", "--help"}, Action::Run, "--help", ""},
        {{"--bogus"}, Action::Refused, "", "unknown option '--bogus'"},
        {{"-x", "rec"}, Action::Refused, "", "unknown option '-x'"},
        {{"a", "b"}, Action::Refused, "", "more than one directory: 'a' and 'b'"},
        {{""}, Action::Refused, "", "an empty directory name"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        // front() on an empty vector is undefined, so the row without arguments gets its own
        // label.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.directory, c.directory) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
        // The separate yes-or-no question must agree with the full parse on every row: true
        // despite the "--bogus" before "--version", false for a "--help" behind "--".
        EXPECT_EQ(asksForHelpOrVersion(c.arguments),
                  c.action == Action::Help || c.action == Action::Version)
            << shown;
    }
}

TEST(ProgramCommandLineTest, QtOptionsAreTakenOutWithTheirValues) {
    using Arguments = std::vector<std::string>;
    // Each pair holds the arguments and what must be left. "-platform" takes the next argument
    // along, while "-style=Fusion" carries its own value, so "-reverse" after it is judged by
    // itself. "--" ends the removal, and a final "-platform" without a value simply goes.
    const std::pair<Arguments, Arguments> cases[] = {
        {{"-platform", "offscreen", "rec"}, {"rec"}},
        {{"--platform", "xcb", "--bogus"}, {"--bogus"}},
        {{"-style=Fusion", "-reverse", "-stylesheet", "a.qss", "rec"}, {"rec"}},
        {{"-qmljsdebugger=port:1234", "-x"}, {"-x"}},
        {{"rec", "--", "-platform", "xcb"}, {"rec", "--", "-platform", "xcb"}},
        {{"-platform"}, {}},
    };
    for (const auto& [arguments, left] : cases) {
        EXPECT_EQ(withoutQtOptions(arguments), left) << arguments.front();
    }
}

TEST(ProgramCommandLineTest, StartDirectoryIsAbsoluteAndEndsInASlash) {
    EXPECT_EQ(startDirectory("rec", "/home/u"), "/home/u/rec/");
    EXPECT_EQ(startDirectory("rec/", "/home/u"), "/home/u/rec/");
    EXPECT_EQ(startDirectory("/media/rec", "/home/u"), "/media/rec/");
    EXPECT_EQ(startDirectory("/", "/home/u"), "/");
}

TEST(ProgramCommandLineTest, UsageNamesEveryOptionAndVersionTheProgram) {
    const std::string usage = usageText();
    // rfind from position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(usage.rfind("Usage: tolvane [OPTION]... [DIR]\n", 0), 0U);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_EQ(versionText().rfind("tolvane ", 0), 0U);
    EXPECT_EQ(versionText().back(), '\n');
}

}  // namespace
}  // namespace tolvane
