// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/folder_drop.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "ui_support/guarded_handler.h"
#include "ui_support/qt_text.h"

namespace tolvane {

namespace {

// A move would tell a file manager to remove what it dragged, once the drop is done; the folder
// is only read, so the drop is taken as a copy, or a link where the source offers no copy.
std::optional<Qt::DropAction> takenAction(const QDropEvent& event) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event.possibleActions().testFlag(action)) return action;
    }
    return std::nullopt;
}

void take(QDropEvent& event, Qt::DropAction action) {
    event.setDropAction(action);
    event.accept();
}

}  // namespace

FolderDrop::FolderDrop(QWidget& window, const MainWindowParts& parts, MessageBoxes& boxes)
    : QObject(&window), m_window(window), m_parts(parts), m_boxes(boxes) {
    // The list and the tool bar take no drops, so what is dropped on them comes to the window.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

std::string FolderDrop::droppedPath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return fromQt(urls.front().toLocalFile());
}

bool FolderDrop::takes(const QDropEvent& event) const {
    return takenAction(event).has_value() && takes(event.mimeData());
}

bool FolderDrop::takes(const QMimeData* data) const {
    // A busy cursor shows while an encoding job runs; an export disables the window.
    if (!m_window.isEnabled() || QApplication::overrideCursor() != nullptr) return false;
    const std::string path = droppedPath(data);
    return !path.empty() && !droppedDirectory(m_parts.catalogue.files, path).empty();
}

bool FolderDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (takes(*drag)) {
                take(*drag, *takenAction(*drag));
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!takes(*drop)) {
                drop->ignore();
                return true;
            }
            take(*drop, *takenAction(*drop));
            const std::string path = droppedPath(drop->mimeData());
            guarded(m_boxes, &m_window, [this, &path] { openDroppedPath(m_parts, path); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tolvane
