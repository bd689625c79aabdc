// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/process_runner.h"
#include "ui_support/busy_cursor.h"

namespace tolvane {

// Runs each job through runner with the busy cursor shown while it runs.
class BusyProcessRunner final : public ProcessRunner {
public:
    explicit BusyProcessRunner(ProcessRunner& runner) : m_runner(runner) {}

    JobResult run(const std::vector<std::string>& argv, const std::string& title) override {
        const BusyCursor busy;
        return m_runner.run(argv, title);
    }
    void requireProgram(const std::string& program) const override {
        m_runner.requireProgram(program);
    }

private:
    ProcessRunner& m_runner;
};

}  // namespace tolvane
