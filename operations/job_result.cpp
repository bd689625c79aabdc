// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/job_result.h"

#include "platform/integer_conversion.h"

namespace tolvane {

JobEnd jobEnd(const JobResult& result) {
    // Checked before stopAsked: code 0 with stopAsked set gives Encoded, code 1 with it set gives
    // Stopped.
    if (result.started && result.exitedNormally && result.exitCode == 0) return JobEnd::Encoded;
    return result.stopAsked ? JobEnd::Stopped : JobEnd::Failed;
}

std::string jobEndMessage(const std::string& exportName, const JobResult& result) {
    switch (jobEnd(result)) {
        case JobEnd::Encoded:
            return {};
        case JobEnd::Stopped:
            return exportName + ": 中止しました";
        case JobEnd::NotStarted:
            return exportName + ": 始めませんでした";
        case JobEnd::Failed:
            break;
    }
    // A default JobResult has started and exitedNormally both false, so started must be tested
    // first, or a job that never ran would be told as a crash; exitCode is shown only once both
    // tests pass.
    if (!result.started) return exportName + ": エンコーダーが起動しませんでした";
    if (!result.exitedNormally) return exportName + ": エンコーダーが異常終了しました";
    return exportName + ": エンコーダーが終了コード " + toText(result.exitCode) + " で終わりました";
}

}  // namespace tolvane
