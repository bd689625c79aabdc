// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;
class QLocale;

namespace tolvane {

// Installs Qt's own translations for locale (qtbase_<lang>.qm from Qt's translations directory)
// into application, which owns them: the file dialogs' and the standard buttons' texts then
// follow the locale. Tolvane's own texts are Japanese and are not translated. Returns false
// when Qt has no translation for the locale; Qt's texts then stay English.
bool installQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace tolvane
