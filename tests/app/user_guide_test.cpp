// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/user_guide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records the errors it is asked to show.
class ErrorShell final : public MainWindowShell {
public:
    std::vector<std::string> errors;
    void LoadMainSettings() override {}
    void SaveMainSettings() override {}
    void ColWidthAdjustment() override {}
    void setPickerInitialDir(const std::string&) override {}
    void PickDirectory() override {}
    void setStatusText(const std::string&) override {}
    void showError(const std::string& message) override { errors.push_back(message); }
};

// The guide is found from the parent of the program's folder, whatever that folder is called. A
// trailing slash must not count as a level of its own: "/opt/tolvane/bin/" has to lead to
// "/opt/tolvane/share", not to "/opt/tolvane/bin/share".
TEST(UserGuideTest, TheGuideLiesBesideTheProgramsFolder) {
    const struct {
        const char* programDir;
        const char* guide;
    } cases[] = {
        {"/usr/bin", "/usr/share/doc/tolvane/guide.html"},
        {"/opt/tolvane/bin/", "/opt/tolvane/share/doc/tolvane/guide.html"},
        {"/src/build/app", "/src/build/share/doc/tolvane/guide.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(userGuidePath(c.programDir), c.guide) << c.programDir;
}

class OpenUserGuideTest : public ::testing::Test {
protected:
    // Only "bin" is made here. The share folders stay absent, so each test decides for itself
    // whether a guide is installed.
    void SetUp() override { m_dir.makeFolder("bin"); }

    void open() { openUserGuide(m_files, m_dir.path() + "/bin", m_opener, m_shell); }
    [[nodiscard]] std::string guide() const {
        return m_dir.path() + "/share/doc/tolvane/guide.html";
    }

    test::TempDir m_dir;
    PosixFileSystem m_files;
    ErrorShell m_shell;
    std::vector<std::string> m_opened;
    // When false, the opener calls its failure callback before it returns, so a test can look at
    // the error box straight after open().
    bool m_opens = true;
    DesktopOpener m_opener = [this](const std::string& path, std::function<void()> failed) {
        m_opened.push_back(path);
        if (!m_opens) failed();
    };
};

TEST_F(OpenUserGuideTest, AnInstalledGuideIsOpenedByItsPath) {
    m_files.createDirectories(m_dir.path() + "/share/doc/tolvane");
    m_dir.write("share/doc/tolvane/guide.html", "<html></html>");
    open();
    EXPECT_THAT(m_opened, ElementsAre(guide()));
    EXPECT_TRUE(m_shell.errors.empty());
}

TEST_F(OpenUserGuideTest, AGuideNothingCouldOpenIsNamedInTheErrorBox) {
    m_files.createDirectories(m_dir.path() + "/share/doc/tolvane");
    m_dir.write("share/doc/tolvane/guide.html", "<html></html>");
    // The guide exists here, so the path gets as far as the opener and the failure comes from
    // there.
    m_opens = false;
    open();
    // An ASSERT, because front() on an empty vector would be undefined behaviour.
    ASSERT_EQ(m_shell.errors.size(), 1U);
    EXPECT_THAT(m_shell.errors.front(), HasSubstr(guide()));
    EXPECT_THAT(m_shell.errors.front(), HasSubstr("xdg-open"));
}

TEST_F(OpenUserGuideTest, AMissingGuideIsNamedAndNothingIsOpened) {
    open();
    EXPECT_TRUE(m_opened.empty());
    // The whole list is matched, which also rules out a second box.
    EXPECT_THAT(m_shell.errors,
                ElementsAre(guide() + ": 使い方のページがインストールされていません"));
}

}  // namespace
}  // namespace tolvane
