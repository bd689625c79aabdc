// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/throttled_export_view.h"

#include <utility>

namespace tolvane {

namespace {
// Sits between an export and its real view and drops repaints that come too soon. Each setter
// first stores the wanted value, then compares it with the shown one and the time since that
// control last changed. No timer runs here, so a value held back appears only through a later
// call. Status texts, event processing and the cancel query pass straight through.
constexpr int kFullPercent = 100;
constexpr std::string_view kFullCaptionEnd = " 100%完了";
}  // namespace

ThrottledExportView::ThrottledExportView(ExportView& shown, Clock clock,
                                         std::chrono::milliseconds interval)
    : m_shown(shown), m_clock(std::move(clock)), m_interval(interval) {}

bool ThrottledExportView::intervalPassed(std::optional<TimePoint> shownAt, TimePoint now) const {
    return !shownAt || now - *shownAt >= m_interval;
}

// The view takes both labels in one call, so both are recorded as shown and share one time stamp.
void ThrottledExportView::showLabels(TimePoint now) {
    m_shown.setLabels(m_label1.wanted, m_label2.wanted);
    m_label1.shown = m_label1.wanted;
    m_label2.shown = m_label2.wanted;
    m_label1.shownAt = m_label2.shownAt = now;
}

void ThrottledExportView::showCaption(TimePoint now) {
    m_shown.setCaption(m_caption.wanted);
    m_caption.shown = m_caption.wanted;
    m_caption.shownAt = now;
}

void ThrottledExportView::showPosition(TimePoint now) {
    m_shown.setProgressPosition(m_position.wanted);
    m_position.shown = m_position.wanted;
    m_position.shownAt = now;
}

void ThrottledExportView::showPending(TimePoint now) {
    if (m_label1.pending() || m_label2.pending()) showLabels(now);
    if (m_caption.pending()) showCaption(now);
    if (m_position.pending()) showPosition(now);
}

void ThrottledExportView::setStatusText(const std::string& text) {
    m_shown.setStatusText(text);
}

// A changed label1 goes through at any time and takes label2 along. A change in label2 alone
// waits: with the 50 ms default, one arriving 20 ms after the last showing is only stored, one at
// 50 ms is shown.
void ThrottledExportView::setLabels(const std::string& label1, const std::string& label2) {
    m_label1.wanted = label1;
    m_label2.wanted = label2;
    const TimePoint now = m_clock();
    // A new recording's name shows at once, with the count it starts from.
    if (m_label1.pending() || (m_label2.pending() && intervalPassed(m_label2.shownAt, now))) {
        showLabels(now);
    }
}

void ThrottledExportView::setCaption(const std::string& caption) {
    m_caption.wanted = caption;
    const TimePoint now = m_clock();
    // The closing caption may be the last call, so whatever the other controls still hold back is
    // shown with it.
    if (caption.ends_with(kFullCaptionEnd)) {
        showPending(now);
    } else if (m_caption.pending() && intervalPassed(m_caption.shownAt, now)) {
        showCaption(now);
    }
}

// Called as each recording starts: its first texts show at once.
void ThrottledExportView::setProgress(int minimum, int maximum, int step, int position) {
    m_shown.setProgress(minimum, maximum, step, position);
    // The call above has already set the bar, so the position counts as shown and is not sent
    // again.
    m_position.wanted = position;
    m_position.shown = position;
    m_position.shownAt = m_clock();
    // Only the times are cleared, not the shown values: the next differing text shows at once,
    // while an unchanged one is still not repainted.
    m_label2.shownAt.reset();
    m_caption.shownAt.reset();
}

void ThrottledExportView::setProgressPosition(int position) {
    m_position.wanted = position;
    const TimePoint now = m_clock();
    if (position >= kFullPercent) {
        showPending(now);
    } else if (m_position.pending() && intervalPassed(m_position.shownAt, now)) {
        showPosition(now);
    }
}

void ThrottledExportView::processPendingMessages() {
    m_shown.processPendingMessages();
}

bool ThrottledExportView::cancelled() const {
    return m_shown.cancelled();
}

}  // namespace tolvane
