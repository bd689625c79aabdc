// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// tolvane-list DIR (or --help, --version): prints the recording list that a listing of DIR gives,
// as UTF-8 text; tolvane-list --check DIR prints what is wrong with DIR's recordings instead.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/text_collator.h"
#include "tools/support/tool_command_line.h"
#include "tools/tolvane_list/archive_check.h"
#include "tools/tolvane_list/grid_text.h"

namespace {

constexpr const char* kUsage = "tolvane-list [--check] DIR";

// A listing of a missing directory finds nothing, as one of a directory without index files
// does; the tool tells them apart. Returns 0 or why path is no directory.
int directoryError(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

// Prints one line a fault; 0 when there is none.
int check(const std::string& dir) {
    using namespace tolvane;
    const PosixDirectorySearch search;
    const PosixFileSystem files;
    const auto collator = makeSegmentCollator();
    const std::vector<ArchiveFinding> findings = checkArchive(dir, search, files, *collator);
    for (const ArchiveFinding& finding : findings) std::cout << findingLine(finding);
    std::cout << std::flush;
    return std::cout && findings.empty() ? 0 : 1;
}

// Prints the list; 0 when every index file was read.
int list(const std::string& dir) {
    using namespace tolvane;
    const PosixDirectorySearch search;
    const PosixFileSystem files;
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);
    RecordingGrid grid;
    // A listing that finds nothing leaves an empty grid: only its heading row is printed.
    const auto report = SviRead(grid, dir, {search, files, *collator});
    std::cout << gridText(grid, report ? report->read : 0) << std::flush;
    // Entries that could not be read have no row; each is named, and the exit says so.
    if (report) {
        for (const std::string& failure : report->failures) {
            std::cerr << "tolvane-list: " << failure << '\n';
        }
    }
    return std::cout && (!report || report->failures.empty()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tolvane;
    const ToolCommandLine commandLine(argc, argv, {"--check"});
    if (const auto exitCode = commandLine.answer("tolvane-list", kUsage, std::cout, std::cerr)) {
        return *exitCode;
    }
    if (commandLine.arguments().size() != 1) {
        std::cerr << "usage: " << kUsage << '\n';
        return 2;
    }
    std::string dir = commandLine.arguments().front();
    if (const int error = directoryError(dir.empty() ? "." : dir); error != 0) {
        std::cerr << "tolvane-list: '" << dir << "': " << std::strerror(error) << '\n';
        return 1;
    }
    if (!dir.empty() && dir.back() != kPathSeparator) dir += kPathSeparator;

    try {
        return commandLine.has("--check") ? check(dir) : list(dir);
    } catch (const std::exception& error) {
        std::cerr << "tolvane-list: " << error.what() << '\n';
        return 1;
    }
}
