// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/program_lookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Checks how a program name is turned into a path, with a set of strings standing in for the disk.
// findProgram asks the check passed to it whether a candidate is executable, so no real file
// matters. The second test covers the list of directories searched and the error built from it.
struct LookupCase {
    const char* what;
    const char* name;
    const char* applicationDir;
    const char* searchPath;
    const char* expected;
};

TEST(ProgramLookupTest, ApplicationDirectoryThenLibexecThenPathNeverTheCurrentDirectory) {
    // The relative names are listed on purpose. If a lookup tried an empty, "." or "bin" entry, it
    // would find a match here, so an empty result proves that the entry was skipped.
    const std::set<std::string> executables = {"/app/cscript.exe",
                                               "/usr/bin/cscript.exe",
                                               "/opt/bin/cscript.exe",
                                               "cscript.exe",
                                               "./cscript.exe",
                                               "bin/cscript.exe",
                                               "/x/tool",
                                               "/both/bin/cscript.exe",
                                               "/both/libexec/tolvane/cscript.exe",
                                               "/prefix/libexec/tolvane/cscript.exe",
                                               "libexec/tolvane/cscript.exe"};
    const ExecutableCheck check = [&](const std::string& path) {
        return executables.contains(path);
    };
    // The libexec directory is derived from the parent of the application directory:
    // "/prefix/bin/" leads to "/prefix/libexec/tolvane", tried before PATH. A relative "bin"
    // yields neither itself nor a libexec directory, though both candidates are in the set.
    const LookupCase cases[] = {
        {"own directory first", "cscript.exe", "/app", "/usr/bin", "/app/cscript.exe"},
        {"then PATH in order", "cscript.exe", "/none", "/nowhere:/opt/bin:/usr/bin",
         "/opt/bin/cscript.exe"},
        {"trailing separator", "cscript.exe", "/none", "/opt/bin/", "/opt/bin/cscript.exe"},
        {"empty, dot and relative entries skipped", "cscript.exe", "", ":.:bin::", ""},
        {"own directory before libexec", "cscript.exe", "/both/bin", "", "/both/bin/cscript.exe"},
        {"libexec beside the own directory before PATH", "cscript.exe", "/prefix/bin/", "/opt/bin",
         "/prefix/libexec/tolvane/cscript.exe"},
        {"relative own directory skipped", "cscript.exe", "bin", "", ""},
        {"not found", "missing", "/app", "/usr/bin", ""},
        {"a path is taken as it is", "/x/tool", "/app", "", "/x/tool"},
        {"empty name", "", "/app", "/usr/bin", ""},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(findProgram(c.name, c.applicationDir, c.searchPath, check), c.expected) << c.what;
    }
}

// From ":.:/usr/bin:bin:/bin" only the two absolute entries remain, after the application
// directory and its libexec neighbour.
TEST(ProgramLookupTest, TheDirectoriesSearchedAreNamedInTheirOrderWhenNothingIsFound) {
    EXPECT_EQ(
        programSearchDirectories("/prefix/bin", ":.:/usr/bin:bin:/bin"),
        (std::vector<std::string>{"/prefix/bin", "/prefix/libexec/tolvane", "/usr/bin", "/bin"}));
    EXPECT_EQ(programSearchDirectories("bin", ""), std::vector<std::string>{});
    // The error carries the program name as its path; the directories appear only in the message
    // text.
    const IoError error = programNotFound("cscript.exe", {"/prefix/bin", "/usr/bin"});
    EXPECT_EQ(error.path(), "cscript.exe");
    EXPECT_STREQ(error.what(),
                 "エンコーダーの起動 'cscript.exe': 見つかりません (探した場所: /prefix/bin, "
                 "/usr/bin)");
    // With nothing to search, the message says so in words instead of leaving the brackets empty.
    EXPECT_STREQ(programNotFound("x", {}).what(),
                 "エンコーダーの起動 'x': 見つかりません (探した場所: なし)");
}

}  // namespace
}  // namespace tolvane
