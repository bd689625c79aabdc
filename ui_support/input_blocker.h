// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tolvane {

// While it lives, drops user input (mouse, keys, wheel, shortcuts, touch, close requests) to
// every window of the application but one; painting and everything else goes on.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* allowedWindow);
    ~InputBlocker() override;
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool isAllowed(QObject* watched) const;

    QPointer<QWidget> m_allowedWindow;
};

}  // namespace tolvane
