// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// A tool's command line: --help and --version are answered, any other option is refused, and
// what remains are the tool's own arguments ("--" ends the options).
class ToolCommandLine {
public:
    ToolCommandLine(int argc, const char* const* argv);

    [[nodiscard]] const std::vector<std::string>& arguments() const { return m_arguments; }

    // Prints the help, the version or the refusal of an unknown option and returns the exit
    // code (0, 0, 2); nullopt when the tool is to run with its arguments.
    [[nodiscard]] std::optional<int> answer(std::string_view name, std::string_view usage,
                                            std::ostream& out, std::ostream& error) const;

private:
    std::vector<std::string> m_arguments;
    bool m_help = false;
    bool m_version = false;
    std::string m_unknown;
};

}  // namespace tolvane
