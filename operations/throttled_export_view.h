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
// every block, so the cancel button answers within one block. The labels, the caption and the bar
// change when an interval has passed since that control last changed, at once when a new recording
// starts, and at once with everything pending when the bar or the caption reaches 100 %. After any
// pause of an interval (a slow disk, a stalled read) the next state shows at once, so what is shown
// is never more than one interval of copying behind.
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
    void setProgressPosition(int position) override;
    void processPendingMessages() override;
    [[nodiscard]] bool cancelled() const override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    // What a control was last asked to show, what it shows, and since when.
    template <typename Value>
    struct Control {
        Value wanted{};
        std::optional<Value> shown;
        std::optional<TimePoint> shownAt;  // none: the next value shows at once

        [[nodiscard]] bool pending() const { return shown != wanted; }
    };

    [[nodiscard]] bool intervalPassed(std::optional<TimePoint> shownAt, TimePoint now) const;
    void showLabels(TimePoint now);
    void showCaption(TimePoint now);
    void showPosition(TimePoint now);
    // Shows every control whose wanted value is not shown yet.
    void showPending(TimePoint now);

    ExportView& m_shown;
    Clock m_clock;
    std::chrono::milliseconds m_interval;
    Control<std::string> m_label1;
    Control<std::string> m_label2;
    Control<std::string> m_caption;
    Control<int> m_position;
};

}  // namespace tolvane
