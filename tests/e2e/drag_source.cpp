// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Stands in for a file manager in the end-to-end drop test: a window titled "drag source" that
// starts a drag of the local paths on its command line when a mouse button goes down on it, and
// prints the drag's outcome ("copied", "linked", "moved" or "refused") when it ends.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* paths = new QMimeData;
        paths->setUrls(m_urls);
        drag->setMimeData(paths);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction | Qt::MoveAction);
        const char* outcome = done == Qt::CopyAction   ? "copied"
                              : done == Qt::LinkAction ? "linked"
                              : done == Qt::MoveAction ? "moved"
                                                       : "refused";
        std::printf("%s\n", outcome);
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& path : app.arguments().mid(1)) urls << QUrl::fromLocalFile(path);
    DragSource source(urls);
    source.show();
    return QApplication::exec();
}
