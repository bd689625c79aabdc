// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_window_services.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "ui_support/open_file_dialog.h"
#include "ui_support/qt_text.h"

namespace tolvane {

MainWindowServices defaultMainWindowServices() {
    static const PosixDirectorySearch search;
    static const PosixFileSystem files;
    static const std::unique_ptr<TextCollator> collator = makeLocaleCollator(LetterCase::Sensitive);
    static const std::unique_ptr<TextCollator> segmentCollator =
        makeLocaleCollator(LetterCase::Ignored);
    static QtOpenFileDialog openDialog;
    MainWindowServices services;
    services.search = &search;
    services.files = &files;
    services.collator = collator.get();
    services.segmentCollator = segmentCollator.get();
    services.openDialog = &openDialog;
    services.openWithDesktop = [](const std::string& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
    };
    return services;
}

}  // namespace tolvane
