// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/path_text.h"

namespace tolvane {

namespace {

// Sorts command-line arguments into an action, a directory or an error, and leaves printing and
// exiting to the caller. answeredAction scans first, so parseCommandLine returns on help or
// version before it judges the other arguments; asksForHelpOrVersion runs that scan alone.
// withoutQtOptions is a separate pass whose shorter list can be given to parseCommandLine, which
// knows no Qt options and refuses them. The functions share only the constant option tables.
bool isHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// "-" alone names a directory, as it would for any other program taking a path.
bool isOption(const std::string& argument) {
    // The size test must come first, because front() on an empty string is undefined.
    return argument.size() > 1 && argument.front() == '-';
}

// The first --help or --version before "--", else Run.
CommandLine::Action answeredAction(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // After "--" the word --help is a directory name, so the scan stops there: "--" followed
        // by "--help" gives Run.
        if (argument == "--") break;
        if (isHelp(argument)) return CommandLine::Action::Help;
        if (argument == "--version") return CommandLine::Action::Version;
    }
    return CommandLine::Action::Run;
}

// Qt's options for a windowed program on Linux, named without their dash.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue{"platform",
                                                               "platformpluginpath",
                                                               "platformtheme",
                                                               "plugin",
                                                               "qwindowgeometry",
                                                               "geometry",
                                                               "qwindowicon",
                                                               "icon",
                                                               "qwindowtitle",
                                                               "title",
                                                               "session",
                                                               "display",
                                                               "name",
                                                               "style",
                                                               "stylesheet"};
// These take no following value. Moving a name between the two tables changes whether
// withoutQtOptions also drops the argument after it.
constexpr std::array<std::string_view, 7> kQtFlags{
    "reverse", "widgetcount", "sync", "nograb", "dograb", "testability", "qmljsdebugger"};

template <std::size_t N>
bool names(const std::array<std::string_view, N>& options, std::string_view name) {
    return std::find(options.begin(), options.end(), name) != options.end();
}

// Qt takes "-name" and "--name" alike; "-name=value" carries its value.
std::string_view qtOptionName(const std::string& argument) {
    // The view points into argument, so the name returned is valid only while that string lives
    // unchanged.
    std::string_view name(argument);
    // Expects at least one leading dash, which isOption has checked for the caller. rfind with
    // position 0 tests only the start of the text, so "--style=fusion" loses two characters and
    // "-style=fusion" one; both end as "style".
    name.remove_prefix(name.rfind("--", 0) == 0 ? 2 : 1);
    return name.substr(0, name.find('='));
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
            // An empty directory field means that none was given, so accepting an empty argument
            // would make it look like a start without a directory, and the test below would then
            // let a second one through.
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

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> left;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // The "--" itself is kept, so that a later parse still knows where the options end:
            // "-style fusion -- -x" leaves "-- -x", and "-x" is read as a directory.
            left.insert(left.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.end());
            break;
        }
        if (!isOption(argument)) {
            left.push_back(argument);
            continue;
        }
        const std::string_view name = qtOptionName(argument);
        const bool hasOwnValue = argument.find('=') != std::string::npos;
        if (names(kQtOptionsWithValue, name)) {
            // Steps over the value in the next argument, whatever it looks like: of "-style fusion
            // /rec" only "/rec" is left. When the option comes last, i merely passes the end and
            // the loop stops.
            if (!hasOwnValue) ++i;
        } else if (!names(kQtFlags, name)) {
            // Options in neither table stay in the list, so that parseCommandLine can refuse them
            // by name.
            left.push_back(argument);
        }
    }
    return left;
}

std::string startDirectory(const std::string& directory, const std::string& currentDirectory) {
    std::string absolute = absolutePath(directory, currentDirectory);
    // Adds the separator only when it is missing, so "/rec" becomes "/rec/" and "/" stays as it
    // is. back() needs absolute to be non-empty.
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
    // The pieces are joined at compile time, so TOLVANE_VERSION must be a macro that expands to a
    // string literal.
    return "tolvane " TOLVANE_VERSION "\n";
}

}  // namespace tolvane
