// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/tool_command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Checks the command line handling that the tools share, with argument lists given in code. Each
// list goes through the constructor, which sorts words into options and arguments, and then
// through answer, which writes help, version or an error and gives the exit code to end with. No
// exit code means that the tool should go on with its work.
struct Case {
    std::vector<const char*> argv;
    std::optional<int> exitCode;
    std::vector<std::string> arguments;
    std::string out;
    std::string error;
};

TEST(ToolCommandLineTest, AnswersHelpAndVersionAndRefusesUnknownOptions) {
    const std::string usage = "usage: tool DIR";
    // The first option decides: "-x --help" is refused with 2 and prints no help. Arguments are
    // collected even when an option ends the run. After "--" everything is an argument, and a lone
    // "-" is one anywhere.
    const Case cases[] = {
        {{"tool", "dir", "3"}, std::nullopt, {"dir", "3"}, "", ""},
        {{"tool", "--help"}, 0, {}, usage + "\n       tool --help | --version\n", ""},
        {{"tool", "-h", "dir"}, 0, {"dir"}, usage + "\n       tool --help | --version\n", ""},
        {{"tool", "--version"}, 0, {}, std::string("tool ") + TOLVANE_VERSION + "\n", ""},
        {{"tool", "--all", "dir"}, 2, {"dir"}, "", "tool: unknown option '--all'\n" + usage + "\n"},
        {{"tool", "-x", "--help"}, 2, {}, "", "tool: unknown option '-x'\n" + usage + "\n"},
        {{"tool", "--", "--help", "-"}, std::nullopt, {"--help", "-"}, "", ""},
        {{"tool", "-"}, std::nullopt, {"-"}, "", ""},
    };
    for (const Case& c : cases) {
        const ToolCommandLine line(static_cast<int>(c.argv.size()), c.argv.data());
        std::ostringstream out;
        std::ostringstream error;
        EXPECT_EQ(line.answer("tool", "tool DIR", out, error), c.exitCode) << c.argv[1];
        EXPECT_EQ(line.arguments(), c.arguments) << c.argv[1];
        EXPECT_EQ(out.str(), c.out) << c.argv[1];
        EXPECT_EQ(error.str(), c.error) << c.argv[1];
    }
}

TEST(ToolCommandLineTest, NotesTheToolsOwnFlagsBeforeTheEndOfTheOptions) {
    // "--deep" stands after the "--", so it becomes an argument although the tool knows a flag of
    // that name.
    const std::vector<const char*> argv = {"tool", "dir", "--check", "--", "--deep"};
    const ToolCommandLine line(static_cast<int>(argv.size()), argv.data(), {"--check", "--deep"});
    std::ostringstream out;
    EXPECT_EQ(line.answer("tool", "tool [--check] DIR", out, out), std::nullopt);
    EXPECT_TRUE(line.has("--check"));
    EXPECT_FALSE(line.has("--deep"));
    EXPECT_EQ(line.arguments(), (std::vector<std::string>{"dir", "--deep"}));
    // The same words without the list of flags: "--check" is now unknown, and the answer is 2.
    const ToolCommandLine without(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(without.answer("tool", "tool DIR", out, out), 2);
}

}  // namespace
}  // namespace tolvane
