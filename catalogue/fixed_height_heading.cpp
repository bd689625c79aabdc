// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/fixed_height_heading.h"

namespace tolvane {

FixedHeightHeading::FixedHeightHeading(int height, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(height);
}

QSize FixedHeightHeading::sizeHint() const {
    return {length(), height()};
}

}  // namespace tolvane
