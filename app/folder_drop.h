// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <string>

#include "app/main_window_flow.h"

class QDropEvent;
class QMimeData;
class QWidget;

namespace tolvane {

class MessageBoxes;

// A folder, or an index file, dropped onto the main window from a file manager is listed and
// remembered as File, Open does with a chosen folder. Anything else is refused while it is
// dragged, so the drag cursor says so, and no box appears. Nothing is taken while an operation
// runs (the window disabled or busy).
class FolderDrop final : public QObject {
    Q_OBJECT

public:
    // Accepts drops on window, which owns this object; parts and boxes live as long as it.
    FolderDrop(QWidget& window, const MainWindowParts& parts, MessageBoxes& boxes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one local path that data carries; "" for none or several.
    [[nodiscard]] static std::string droppedPath(const QMimeData* data);
    [[nodiscard]] bool takes(const QMimeData* data) const;
    [[nodiscard]] bool takes(const QDropEvent& event) const;

    QWidget& m_window;
    const MainWindowParts m_parts;
    MessageBoxes& m_boxes;
};

}  // namespace tolvane
