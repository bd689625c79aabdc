// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/export_progress.h"

#include "platform/integer_conversion.h"

namespace tolvane {

namespace {
// Turns a byte counter and a total in megabytes into the percentage and texts of the progress
// display. The divisor is a hundredth of a megabyte, 10485.76, cut to a whole number, so no
// multiplication by 100 is needed.
constexpr std::int64_t kBytesPerMegabyte = 1048576;
constexpr std::int64_t kPercentDivisor = 10485;
constexpr int kFullPercent = 100;
}  // namespace

int exportPercent(std::int64_t counter, std::int32_t total) {
    // No meaningful total: every byte copied is already past it.
    if (total <= 0) return kFullPercent;
    // For 50 MB of 100, 52428800 / 10485 gives 5000, and 5000 / 100 gives 50.
    const std::int64_t percent = (counter / kPercentDivisor) / total;
    // The cap also keeps the narrowing to int in range when the counter runs past the total.
    return percent >= kFullPercent ? kFullPercent : static_cast<int>(percent);
}

ExportProgress exportProgress(std::int64_t counter, std::int32_t total,
                              const std::string& rememberedCaption) {
    ExportProgress progress;
    progress.percent = exportPercent(counter, total);
    progress.label2 = toText(counter / kBytesPerMegabyte) + "MB / " + toText(total) + " MB";
    progress.caption =
        rememberedCaption + " - エクスポート中 " + toText(progress.percent) + "%完了";
    return progress;
}

}  // namespace tolvane
