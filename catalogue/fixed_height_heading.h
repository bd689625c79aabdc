// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHeaderView>

namespace tolvane {

// A horizontal heading row of one fixed height. Its size hint is that height and nothing is
// measured for it: QHeaderView's own hint asks the style for the size of every heading's text, a
// cost paid at each layout of the list for a height that is fixed anyway.
class FixedHeightHeading final : public QHeaderView {
    Q_OBJECT

public:
    FixedHeightHeading(int height, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;
};

}  // namespace tolvane
