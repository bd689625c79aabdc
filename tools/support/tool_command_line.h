// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// A tool's command line: --help and --version are answered, the tool's own flags are noted, any
// other option is refused, and what remains are the tool's own arguments ("--" ends the options).
class ToolCommandLine {
public:
    ToolCommandLine(int argc, const char* const* argv,
                    std::initializer_list<std::string_view> flags = {});

    [[nodiscard]] const std::vector<std::string>& arguments() const { return m_arguments; }

    // Whether the command line gave flag, one of the tool's own.
    [[nodiscard]] bool has(std::string_view flag) const { return m_given.contains(flag); }

    // Prints the help, the version or the refusal of an unknown option and returns the exit
    // code (0, 0, 2); nullopt when the tool is to run with its arguments.
    [[nodiscard]] std::optional<int> answer(std::string_view name, std::string_view usage,
                                            std::ostream& out, std::ostream& error) const;

private:
    std::vector<std::string> m_arguments;
    std::set<std::string, std::less<>> m_given;
    bool m_help = false;
    bool m_version = false;
    std::string m_unknown;
};

}  // namespace tolvane
