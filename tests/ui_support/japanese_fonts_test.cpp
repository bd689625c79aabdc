// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "ui_support/japanese_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace tolvane {

class JapaneseFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFontSubstitutes(); }

    // Each font names an installed family and draws with the font its Windows name gave.
    void fontsNameTheInstalledFontOfTheirWindowsName_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("windowsName");
        QTest::newRow("window") << windowFont() << QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("list") << gridFont() << QStringLiteral("ＭＳ ゴシック");
    }

    void fontsNameTheInstalledFontOfTheirWindowsName() {
        QFETCH(QFont, font);
        QFETCH(QString, windowsName);
        QVERIFY(QFontDatabase::hasFamily(font.family()));
        QFont byWindowsName(windowsName);
        byWindowsName.setPixelSize(12);
        QCOMPARE(QFontInfo(font).family(), QFontInfo(byWindowsName).family());
        QCOMPARE(QFontInfo(font).pixelSize(), 12);
    }
};

}  // namespace tolvane

QTEST_MAIN(tolvane::JapaneseFontsTest)

#include "japanese_fonts_test.moc"
