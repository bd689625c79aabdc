// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHeaderView>

namespace tolvane {

// A horizontal heading row of one fixed height. Its size hint is that height, so a layout of the
// list no longer asks the style for the size of every heading's text, which the fixed height
// throws away.
class FixedHeightHeading final : public QHeaderView {
    Q_OBJECT

public:
    FixedHeightHeading(int height, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;
};

}  // namespace tolvane
