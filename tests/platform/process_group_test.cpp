// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/process_group.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tolvane {
namespace {

// Ended, reaped or not: the first process of a container may leave its orphans as zombies.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

bool endsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ended(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Forks a child that leads its own group and sleeps, as an encoder job would run.
pid_t startSleeper() {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        leadOwnProcessGroup(parent);
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

TEST(ProcessGroupTest, TheChildLeadsAGroupOfItsOwnThatOneSignalEnds) {
    const pid_t child = startSleeper();
    ASSERT_GT(child, 0);
    // The group exists once the child has set it up; wait for that before looking.
    for (int i = 0; i < 100 && getpgid(child) != child; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(getpgid(child), child);
    EXPECT_NE(getpgid(child), getpgrp());
    signalProcessGroup(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    signalProcessGroup(child, SIGKILL);  // a group that has ended is no error
}

// The program that started the job is killed outright: the job goes with it.
TEST(ProcessGroupTest, TheChildEndsWhenItsParentIsKilled) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t middle = fork();
    ASSERT_GE(middle, 0);
    if (middle == 0) {
        const pid_t child = startSleeper();
        if (write(pipeEnds[1], &child, sizeof child) != sizeof child) _exit(1);
        pause();
        _exit(0);
    }
    pid_t child = 0;
    ASSERT_EQ(read(pipeEnds[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    ASSERT_FALSE(ended(child));
    kill(middle, SIGKILL);
    waitpid(middle, nullptr, 0);
    EXPECT_TRUE(endsWithin(child, std::chrono::seconds(6)));
}

}  // namespace
}  // namespace tolvane
