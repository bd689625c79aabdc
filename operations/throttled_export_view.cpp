// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/throttled_export_view.h"

#include <utility>

namespace tolvane {

namespace {
// Collects labels, caption and position in m_wanted and forwards them as one step when
// setProgressPosition finds that a showing is due. Status text, event processing and the cancel
// query pass straight through.
constexpr int kFullPercent = 100;
}  // namespace

ThrottledExportView::ThrottledExportView(ExportView& shown, Clock clock,
                                         std::chrono::milliseconds interval)
    : m_shown(shown), m_clock(std::move(clock)), m_interval(interval) {}

void ThrottledExportView::show(TimePoint now) {
    // Null before the first showing, which therefore sends everything. It points into m_onScreen,
    // so the comparisons must come before the assignment below.
    const Step* before = m_onScreen ? &*m_onScreen : nullptr;
    if (!before || m_wanted.label1 != before->label1 || m_wanted.label2 != before->label2) {
        m_shown.setLabels(m_wanted.label1, m_wanted.label2);
    }
    if (!before || m_wanted.caption != before->caption) m_shown.setCaption(m_wanted.caption);
    if (!before || m_wanted.position != before->position) {
        m_shown.setProgressPosition(m_wanted.position);
    }
    m_onScreen = m_wanted;
    m_stepPending = false;
    m_shownAt = now;
}

void ThrottledExportView::setStatusText(const std::string& text) {
    m_shown.setStatusText(text);
}

void ThrottledExportView::setLabels(const std::string& label1, const std::string& label2) {
    m_wanted.label1 = label1;
    m_wanted.label2 = label2;
}

void ThrottledExportView::setCaption(const std::string& caption) {
    m_wanted.caption = caption;
}

// Called as each recording starts. Its bar goes back to the start with its first step, beside
// that step's caption, not before it beside the last recording's.
void ThrottledExportView::setProgress(int minimum, int maximum, int step, int position) {
    // Passes on the position still on screen: after a recording that ended at 100, the bar stays
    // at 100 until the next step is shown.
    m_shown.setProgress(minimum, maximum, step, m_onScreen ? m_onScreen->position : position);
    m_wanted.position = position;
    m_shownAt.reset();
}

void ThrottledExportView::setProgressPosition(int position) {
    m_wanted.position = position;
    m_stepPending = true;
    const TimePoint now = m_clock();
    // True only on the step that crosses into full. With a 50 ms interval and 40 shown at 0 ms, 41
    // at 20 ms is held, while 100 at 30 ms shows at once; further steps at 100 wait for the
    // interval again.
    const bool reachesFull =
        position >= kFullPercent && (!m_onScreen || m_onScreen->position < kFullPercent);
    if (!m_shownAt || now - *m_shownAt >= m_interval || reachesFull) show(now);
}

void ThrottledExportView::copyEnded() {
    // show() clears the pending mark, so a last step already on screen is not sent twice.
    if (m_stepPending) show(m_clock());
}

void ThrottledExportView::processPendingMessages() {
    m_shown.processPendingMessages();
}

bool ThrottledExportView::cancelled() const {
    return m_shown.cancelled();
}

}  // namespace tolvane
