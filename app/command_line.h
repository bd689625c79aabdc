// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Run,      // open the main window, listing directory when one was given
        Help,     // print usageText() and exit 0
        Version,  // print versionText() and exit 0
        Refused,  // print error and usageText() to the error output and exit 2
    };
    Action action = Action::Run;
    // The directory given, as typed; empty when none.
    std::string directory;
    std::string error;
};

// Reads the arguments after the program name, once Qt has taken its own options out. --help (or
// -h) and --version win wherever they stand before "--"; anything else starting with "-" is
// refused, as is a second directory. After "--" every argument is a directory.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// True when the arguments ask for --help, -h or --version before any "--": those are answered
// before a display is opened.
[[nodiscard]] bool asksForHelpOrVersion(const std::vector<std::string>& arguments);

// The arguments without Qt's own options (-platform NAME, --style=NAME, -reverse, ...), as Qt
// itself would take them out; for reading the command line before Qt has seen it.
[[nodiscard]] std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments);

// The given directory as File, Open would pick it: made absolute against currentDirectory and
// ending in "/".
[[nodiscard]] std::string startDirectory(const std::string& directory,
                                         const std::string& currentDirectory);

[[nodiscard]] std::string usageText();
[[nodiscard]] std::string versionText();

}  // namespace tolvane
