// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include "platform/path_text.h"

namespace tolvane {

namespace {

bool isHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// "-" alone names a directory, as it would for any other program taking a path.
bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// The first --help or --version before "--", else Run.
CommandLine::Action answeredAction(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (isHelp(argument)) return CommandLine::Action::Help;
        if (argument == "--version") return CommandLine::Action::Version;
    }
    return CommandLine::Action::Run;
}

CommandLine refused(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Refused;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = answeredAction(arguments);
    if (line.action != CommandLine::Action::Run) return line;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(argument)) {
            return refused("unknown option '" + argument + "'");
        } else if (argument.empty()) {
            return refused("an empty directory name");
        } else if (!line.directory.empty()) {
            return refused("more than one directory: '" + line.directory + "' and '" + argument +
                           "'");
        } else {
            line.directory = argument;
        }
    }
    return line;
}

bool asksForHelpOrVersion(const std::vector<std::string>& arguments) {
    return answeredAction(arguments) != CommandLine::Action::Run;
}

std::string startDirectory(const std::string& directory, const std::string& currentDirectory) {
    std::string absolute = absolutePath(directory, currentDirectory);
    if (absolute.back() != kPathSeparator) absolute += kPathSeparator;
    return absolute;
}

std::string usageText() {
    return "Usage: tolvane [OPTION]... [DIR]\n"
           "Lists the recordings of a PC TV recorder in DIR (by default the directory listed\n"
           "last, or at the first start the current one) for export, deletion and encoding.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n"
           "Qt's standard options for a windowed program (-platform, -style, ...) are accepted.\n";
}

std::string versionText() {
    return "tolvane " TOLVANE_VERSION "\n";
}

}  // namespace tolvane
