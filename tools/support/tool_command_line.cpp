// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/support/tool_command_line.h"

#include <algorithm>

namespace tolvane {

// Sorts argv in one pass into the tool's flags, help, version, first unknown option and plain
// arguments; nothing is printed or refused yet. answer() turns that state into output and an exit
// code, so callers ask it first and use has() and arguments() only after nullopt.
ToolCommandLine::ToolCommandLine(int argc, const char* const* argv,
                                 std::initializer_list<std::string_view> flags) {
    bool options = true;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        // Only the first "--" is dropped; after "-- --check --" the arguments are "--check" and
        // "--".
        if (options && argument == "--") {
            options = false;
        } else if (options && std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            m_given.insert(argument);
        } else if (options && (argument == "--help" || argument == "-h")) {
            m_help = true;
        } else if (options && argument == "--version") {
            // A lone "-" fails the size test and counts as an argument.
            m_version = true;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            if (m_unknown.empty()) m_unknown = argument;
        } else {
            m_arguments.push_back(argument);
        }
    }
}

std::optional<int> ToolCommandLine::answer(std::string_view name, std::string_view usage,
                                           std::ostream& out, std::ostream& error) const {
    // Tested first, so "--help --bogus" is refused with 2.
    if (!m_unknown.empty()) {
        error << name << ": unknown option '" << m_unknown << "'\nusage: " << usage << '\n';
        return 2;
    }
    if (m_help) {
        out << "usage: " << usage << "\n       " << name << " --help | --version\n";
        return 0;
    }
    if (m_version) {
        out << name << ' ' << TOLVANE_VERSION << '\n';
        return 0;
    }
    return std::nullopt;
}

}  // namespace tolvane
