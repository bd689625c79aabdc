// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "operations/export_run.h"

namespace tolvane::test {

// Export windows that log what they are told and cancel at a chosen message pass.
class ScriptedExportWindows final : public ExportRunWindows {
public:
    // A snapshot of what the windows showed when setProgressPosition was called. The defaulted
    // comparison lets a test check whole steps, or a vector of them, with one equality.
    struct Step {
        std::string label1;
        std::string label2;
        std::string caption;
        int position = -1;
        friend bool operator==(const Step&, const Step&) = default;
    };

    std::string pickedDir;
    // Returned by caption() and overwritten by setCaption, so a test can see whether a run put the
    // earlier caption back.
    std::string windowCaption = "Tolvane";
    int cancelAtPass = 0;                  // 0: never
    std::function<void(int pass)> atPass;  // called at every message pass when set
    bool throwOnSave = false;

    // Keeps the order of the calls that write to it. Status texts, labels, captions, positions and
    // message passes are not in it, so their order relative to these calls is not recorded.
    std::vector<std::string> log;
    std::vector<Step> steps;
    std::vector<std::string> statusTexts;
    bool cancelFlag = false;
    bool dialogVisible = false;
    bool mainWindowEnabled = true;
    int passes = 0;
    int copiesEnded = 0;

    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    // Held in m_pending until the next setProgressPosition. Labels set twice with no position
    // between them leave only the second pair in steps.
    void setLabels(const std::string& label1, const std::string& label2) override {
        m_pending.label1 = label1;
        m_pending.label2 = label2;
    }
    void setCaption(const std::string& caption) override {
        windowCaption = caption;
        m_pending.caption = caption;
    }
    void setProgress(int minimum, int maximum, int step, int position) override {
        log.push_back("progress " + std::to_string(minimum) + " " + std::to_string(maximum) + " " +
                      std::to_string(step) + " " + std::to_string(position));
    }
    void setProgressPosition(int position) override {
        m_pending.position = position;
        // Pushes a copy and does not clear m_pending, so a later step repeats the labels and
        // caption that were not set again.
        steps.push_back(m_pending);
    }
    void copyEnded() override { ++copiesEnded; }
    void processPendingMessages() override {
        // Passes count from 1: with cancelAtPass 3 the flag goes up in the third call, and 0 can
        // never match. atPass runs afterwards, so it already sees the flag.
        if (++passes == cancelAtPass) cancelFlag = true;
        if (atPass) atPass(passes);
    }
    [[nodiscard]] bool cancelled() const override { return cancelFlag; }

    [[nodiscard]] std::string caption() const override { return windowCaption; }
    void setPickerInitialDir(const std::string& directory) override {
        log.push_back("initial " + directory);
    }
    std::string pickDirectory() override {
        log.push_back("pick");
        return pickedDir;
    }
    void setExportDialogVisible(bool visible) override {
        dialogVisible = visible;
        log.push_back(visible ? "show" : "hide");
    }
    void setMainWindowEnabled(bool enabled) override {
        mainWindowEnabled = enabled;
        log.push_back(enabled ? "enable" : "disable");
    }
    void resetCancelFlag() override {
        // Leaves passes alone, so a second run on the same object goes on counting from the first
        // one.
        cancelFlag = false;
        log.push_back("reset");
    }
    void saveMainSettings() override {
        // Logged before the throw, so a failed save still shows up in the log.
        log.push_back("save");
        if (throwOnSave) throw std::runtime_error("save failed");
    }

private:
    Step m_pending;
};

}  // namespace tolvane::test
