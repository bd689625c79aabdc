// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/qt_translations.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace tolvane {

// Checks what a user sees after installQtTranslations has run for a locale: its result, the Cancel
// button of a standard button box and, for Japanese, a label of the file dialog. The cases share
// one application object, so cleanup has to undo what a case installed before the next one starts.
class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function. Destroying a translator also takes it out of
    // the application, so Japanese text cannot carry over into the English case.
    void cleanup() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) delete translator;
    }

    // The delete confirmation's Cancel comes from the standard buttons.
    void japaneseLocaleGivesJapaneseStandardButtons() {
        QVERIFY(installQtTranslations(*qApp, QLocale(QLocale::Japanese, QLocale::Japan)));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("アドレス:"));
    }

    void localeWithoutQtTranslationKeepsEnglish() {
        QVERIFY(!installQtTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
};

}  // namespace tolvane

QTEST_MAIN(tolvane::QtTranslationsTest)
#include "qt_translations_test.moc"
