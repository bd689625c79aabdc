// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/single_job_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Runs each job by calling duringJob, as an event handled during the wait would.
class ScriptedJobs final : public ProcessRunner {
public:
    // The program name of each job in starting order, noted before duringJob is called, so a job
    // that throws is listed too.
    std::vector<std::string> started;
    std::function<void()> duringJob = [] {};

    JobResult run(const std::vector<std::string>& argv, const std::string&) override {
        started.push_back(argv.front());
        duringJob();
        // Exit code 7 differs from the default 0, so a test can tell that the result came from a
        // job that ran.
        return {.started = true, .exitedNormally = true, .exitCode = 7};
    }
};

TEST(SingleJobRunnerTest, ASecondRunAskedForDuringAJobStartsNothing) {
    ScriptedJobs jobs;
    SingleJobRunner runner(jobs);
    // Set to true beforehand, so that only the refused run can make it false.
    JobResult nested{.started = true};
    bool asked = false;
    jobs.duringJob = [&] {
        // Asks just once; if the runner did start the second job, duringJob would otherwise call
        // itself without end.
        if (asked) return;
        asked = true;
        nested = runner.run({"second"}, "");
    };
    EXPECT_EQ(runner.run({"first"}, "").exitCode, 7);
    EXPECT_FALSE(nested.started);
    EXPECT_EQ(jobs.started, std::vector<std::string>{"first"});
    EXPECT_EQ(runner.run({"third"}, "").exitCode, 7);  // one after the other is fine
    EXPECT_EQ(jobs.started, (std::vector<std::string>{"first", "third"}));
}

TEST(SingleJobRunnerTest, AJobEndingInAnErrorLetsTheNextOneRun) {
    ScriptedJobs jobs;
    SingleJobRunner runner(jobs);
    jobs.duringJob = [] { throw std::runtime_error("gone"); };
    // The exception must reach the caller and still leave the runner free, or the next run would
    // be refused.
    EXPECT_THROW((void)runner.run({"first"}, ""), std::runtime_error);
    jobs.duringJob = [] {};
    EXPECT_EQ(runner.run({"second"}, "").exitCode, 7);
}

}  // namespace
}  // namespace tolvane
