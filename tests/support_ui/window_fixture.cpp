// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support_ui/window_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/t_main_window.h"
#include "tests/support/index_file_builder.h"
#include "tools/index_writer/index_file_writer.h"
#include "ui_support/qt_text.h"

namespace tolvane::test {

// Lets tests drive a main window over real files in a temporary directory that is current
// meanwhile, with scripted prompts and a recorded opener. CurrentDirectory remembers the old
// directory and returns to it on destruction. The services hold plain pointers to the fixture's
// members, and the opener captures the fixture itself, so the fixture must outlive every window
// made from it.
CurrentDirectory::CurrentDirectory(const std::string& path) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) throw std::runtime_error("getcwd failed");
    m_previous = buffer;
    if (chdir(path.c_str()) != 0) throw std::runtime_error("chdir failed");
}

// A destructor has no one to report to; the test has ended either way.
CurrentDirectory::~CurrentDirectory() {
    if (chdir(m_previous.c_str()) != 0) return;
}

// m_current is the last member declared, so dir exists before its path is used. Destruction runs
// in reverse, which leaves the directory before dir removes it.
WindowFixture::WindowFixture() : m_current(dir.path()) {}

WindowFixture::~WindowFixture() = default;

std::string WindowFixture::addIndexFile(const std::string& name, const std::string& title,
                                        const std::string& folder) const {
    const std::string path = (folder.empty() ? dir.path() : folder) + "/" + name + ".svi";
    IndexFileBuilder builder;
    builder.title(title);
    writeIndexFile(path, builder.record());
    return path;
}

MainWindowServices WindowFixture::services() {
    MainWindowServices services;
    services.search = &search;
    services.files = &files;
    services.collator = collator.get();
    services.segmentCollator = segmentCollator.get();
    services.folderChooser = &dialog;
    services.outputFolderChooser = &outputDialog;
    services.boxes = &boxes;
    services.openWithDesktop = [this](const std::string& path,
                                      const std::function<void()>& failed) {
        // Recorded before the failure is reported, so a refused path is in opened too. The failed
        // callback runs inside the call, not later.
        opened.push_back(path);
        if (!openSucceeds) failed();
    };
    services.runner = &runner;
    // Settings files in the start directory, as the tests check them there.
    services.settingsFolder = dir.path();
    return services;
}

std::unique_ptr<TMainWindow> WindowFixture::makeWindow() {
    return std::make_unique<TMainWindow>(services());
}

std::vector<std::string> WindowFixture::fileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at CR LF pairs only; a lone LF stays inside its line. The step of 2 skips the pair
    // itself.
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(content.substr(start, end - start));
    }
    // Keeps an unterminated last line: "a\r\nb" gives "a" and "b", while "a\r\n" gives just "a".
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

}  // namespace tolvane::test
