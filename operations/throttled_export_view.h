// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "operations/export_view.h"

namespace tolvane {

// Passes an export's progress to the windows no more often than the eye can follow: painting
// the dialog at every block would cost more than the copy. Pending events are still processed at
// every block, so the cancel button answers within one block. A copy step's labels, caption and
// bar are held as one state and shown together, so that what the windows show at any moment is
// one step's: when an interval has passed since the last showing, at once for a new recording's
// first step and when the bar reaches 100 %, and at once when a recording's copy ends, so that
// its last step never stays unseen. After any pause of an interval (a slow disk, a stalled read)
// the next step shows at once, so what is shown is never more than one interval of copying
// behind.
class ThrottledExportView final : public ExportView {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kInterval{50};

    explicit ThrottledExportView(ExportView& shown, Clock clock = std::chrono::steady_clock::now,
                                 std::chrono::milliseconds interval = kInterval);

    void setStatusText(const std::string& text) override;
    void setLabels(const std::string& label1, const std::string& label2) override;
    void setCaption(const std::string& caption) override;
    void setProgress(int minimum, int maximum, int step, int position) override;
    // Ends a copy step: its labels and caption were set before.
    void setProgressPosition(int position) override;
    void copyEnded() override;
    void processPendingMessages() override;
    [[nodiscard]] bool cancelled() const override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    // What one copy step shows.
    struct Step {
        std::string label1;
        std::string label2;
        std::string caption;
        int position = 0;
        friend bool operator==(const Step&, const Step&) = default;
    };

    // Sends what differs from the step shown, all of it at once.
    void show(TimePoint now);

    ExportView& m_shown;
    Clock m_clock;
    std::chrono::milliseconds m_interval;
    Step m_wanted;
    std::optional<Step> m_onScreen;      // none before the first step shown
    bool m_stepPending = false;          // a step ended that is not shown yet
    std::optional<TimePoint> m_shownAt;  // none: the next step shows at once
};

}  // namespace tolvane
