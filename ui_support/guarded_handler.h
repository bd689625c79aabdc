// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <exception>
#include <utility>

#include "ui_support/message_boxes.h"
#include "ui_support/qt_text.h"

namespace tolvane {

// Runs an event handler of the window parent: an error that ends it is shown in the error box of
// boxes over parent and the program goes on. Qt never sees an exception.
template <typename Handler>
void guarded(MessageBoxes& boxes, QWidget* parent, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        boxes.showError(parent, toQt(error.what()));
    } catch (...) {
        boxes.showError(parent, QStringLiteral("不明なエラー"));
    }
}

}  // namespace tolvane
