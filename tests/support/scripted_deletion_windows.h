// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/recording_deletion.h"

namespace tolvane::test {

// Deletion windows that give a set answer to the confirmation and log what they are told.
class ScriptedDeletionWindows final : public DeletionWindows {
public:
    bool answer = true;
    int confirmations = 0;
    std::vector<std::string> statusTexts;
    std::vector<std::string> reloads;

    bool confirmDeletion() override {
        ++confirmations;
        return answer;
    }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void reload(const std::string& directory) override { reloads.push_back(directory); }
};

}  // namespace tolvane::test
