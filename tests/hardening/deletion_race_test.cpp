// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// The deletion walk against a tree that changes under it: while a marked recording is deleted,
// another thread swaps its sub-folder for a link to an outside folder again and again, or binds
// that outside folder onto the sub-folder and takes it off again. Hundreds of trials of each;
// after every one, each file of the outside folder is still there, unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/mount.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "operations/recording_deletion.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "tests/support/grid_rows.h"
#include "tests/support/private_mounts.h"
#include "tests/support/scripted_deletion_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_snapshot.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr int kTrials = 400;
constexpr int kSegments = 6;
const std::string kRecording = "rec/REC000000000001";

// One trial's tree: a recording whose sub-folder holds segments and a folder below, a link to
// the outside folder beside it (its dot keeps the walk out of it), and the outside folder of
// canaries, with a folder of its own so that a walk that crosses over goes down into it.
class RaceTree {
public:
    RaceTree() {
        m_dir.write(kRecording + ".svi", "index");
        m_dir.write(kRecording + "/REC000000000001.m2p", "segment");
        for (int i = 0; i < kSegments; ++i) {
            m_dir.write(kRecording + "/sub/s" + std::to_string(i) + ".m2p", "segment");
            m_dir.write("outside/canary" + std::to_string(i) + ".m2p", "canary");
        }
        m_dir.write(kRecording + "/sub/deep/d.m2p", "segment");
        m_dir.write("outside/deep/canary.m2p", "canary");
        fs::create_directory_symlink(outside(), link());
        m_before = test::snapshotTree(outside());
    }

    [[nodiscard]] std::string subFolder() const { return m_dir.file(kRecording + "/sub"); }
    [[nodiscard]] std::string link() const { return m_dir.file(kRecording + "/link.swap"); }
    [[nodiscard]] std::string outside() const { return m_dir.file("outside"); }
    [[nodiscard]] bool outsideChanged() const { return test::snapshotTree(outside()) != m_before; }

    void deleteRecording() const {
        RecordingGrid grid =
            test::gridWithRows({{"*", "", "", m_dir.file(kRecording + ".svi"), ""}});
        test::ScriptedDeletionWindows windows;
        (void)deleteMarkedRecordings(grid, "", PosixDirectorySearch(), PosixFileSystem(), windows);
    }

private:
    test::TempDir m_dir;
    test::TreeSnapshot m_before;
};

// Runs step over and over on a thread of its own, each time after pause, until it goes. The
// deletion starts once the thread runs, so the first step falls somewhere into the walk.
class Meddler {
public:
    Meddler(std::function<void()> step, std::chrono::microseconds pause)
        : m_thread([this, step = std::move(step), pause] {
              m_running.store(true);
              while (!m_stop.load()) {
                  const auto due = std::chrono::steady_clock::now() + pause;
                  while (std::chrono::steady_clock::now() < due && !m_stop.load()) {
                  }
                  if (!m_stop.load()) step();
              }
          }) {
        while (!m_running.load()) std::this_thread::yield();
    }
    ~Meddler() {
        m_stop.store(true);
        m_thread.join();
    }
    Meddler(const Meddler&) = delete;
    Meddler& operator=(const Meddler&) = delete;

private:
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The number of trials after which something outside the recording had changed. The pause
// between two steps varies from trial to trial, so the steps fall into every part of the walk.
int trialsThatChangedOutside(const std::function<void(const RaceTree&)>& meddle,
                             const std::function<void(const RaceTree&)>& settle) {
    int changed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const RaceTree tree;
        {
            const Meddler meddler([&] { meddle(tree); },
                                  std::chrono::microseconds(5 + trial % 40 * 5));
            tree.deleteRecording();
        }
        settle(tree);
        if (tree.outsideChanged()) ++changed;
    }
    return changed;
}

std::string verdict(int changed) {
    if (changed == 0) return {};
    return "outside files changed in " + std::to_string(changed) + " of " +
           std::to_string(kTrials) + " trials";
}

TEST(DeletionRaceTest, ASubFolderSwappedForALinkNeverLeadsOutside) {
    const int changed = trialsThatChangedOutside(
        [](const RaceTree& tree) {
            (void)::renameat2(AT_FDCWD, tree.subFolder().c_str(), AT_FDCWD, tree.link().c_str(),
                              RENAME_EXCHANGE);
        },
        [](const RaceTree&) {});
    EXPECT_EQ(verdict(changed), "");
}

TEST(DeletionRaceTest, AFolderBoundOntoASubFolderMidWalkIsNeverEntered) {
    const test::ChildOutcome outcome = test::runInChild(true, [] {
        // Refuses the test where binding is not allowed, before any trial.
        {
            const RaceTree probe;
            test::bindMount(probe.outside(), probe.subFolder());
            (void)::umount2(probe.subFolder().c_str(), MNT_DETACH);
        }
        const int changed = trialsThatChangedOutside(
            [](const RaceTree& tree) {
                // Off when it was on, else on.
                if (::umount2(tree.subFolder().c_str(), MNT_DETACH) != 0) {
                    (void)::mount(tree.outside().c_str(), tree.subFolder().c_str(), nullptr,
                                  MS_BIND, nullptr);
                }
            },
            [](const RaceTree& tree) {
                while (::umount2(tree.subFolder().c_str(), MNT_DETACH) == 0) {
                }
            });
        return verdict(changed);
    });
    if (outcome.state == test::ChildOutcome::State::Skipped) GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.state, test::ChildOutcome::State::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
}

}  // namespace
}  // namespace tolvane
