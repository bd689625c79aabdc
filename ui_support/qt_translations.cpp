// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace tolvane {

// Loads the locale's qtbase translation and registers it with the application, dropping the
// translator if loading fails.
bool installQtTranslations(QCoreApplication& application, const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // installTranslator takes no ownership, so without this parent nothing would delete the
    // translator after release().
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

}  // namespace tolvane
