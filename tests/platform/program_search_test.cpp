// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/program_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Sets PATH for a scope and gives back the one before.
class ScopedSearchPath {
public:
    explicit ScopedSearchPath(const std::string& value) {
        // The value is copied before setenv runs, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* given = std::getenv("PATH")) m_given = given;
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedSearchPath() {
        if (m_given)
            setenv("PATH", m_given->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // A copy would put the old value back a second time, perhaps in the middle of another scope.
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;

private:
    // Empty when PATH was not set at all, which differs from being set to an empty text.
    std::optional<std::string> m_given;
};

TEST(ProgramSearchTest, OnlyRunnableRegularFilesInAbsoluteDirectoriesCount) {
    const test::TempDir dir;
    chmod(dir.write("bin/tool", "#!/bin/sh\n").c_str(), 0755);
    chmod(dir.write("bin/plain", "text\n").c_str(), 0644);
    dir.makeFolder("bin/folder");
    // Folders commonly carry the execute bit, so the mode alone must not make one count as a
    // program.
    chmod(dir.file("bin/folder").c_str(), 0755);
    EXPECT_TRUE(isExecutableFile(dir.file("bin/tool")));
    EXPECT_FALSE(isExecutableFile(dir.file("bin/plain")));
    EXPECT_FALSE(isExecutableFile(dir.file("bin/folder")));
    EXPECT_FALSE(isExecutableFile(dir.file("bin/missing")));

    // An absent folder, an empty entry and "." come first; only the last entry, with its trailing
    // slash, leads to the tool.
    const ScopedSearchPath path("/nowhere::.:" + dir.file("bin") + "/");
    EXPECT_EQ(environmentSearchPath(), "/nowhere::.:" + dir.file("bin") + "/");
    EXPECT_TRUE(isOnPath("tool"));
    EXPECT_FALSE(isOnPath("plain"));
    EXPECT_FALSE(isOnPath("folder"));
    EXPECT_FALSE(isOnPath("missing"));
}

}  // namespace
}  // namespace tolvane
