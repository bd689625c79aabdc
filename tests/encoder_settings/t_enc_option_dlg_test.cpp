// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/t_enc_option_dlg.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/support_ui/scripted_folder_chooser.h"
#include "tests/support_ui/scripted_message_boxes.h"

namespace tolvane {
namespace {

// Looks up a child by type and object name, so the names used in the tests must match those the
// dialog sets. qFatal() ends the whole program, so callers can use the result without a null
// check.
template <typename Control>
Control* control(const TEncOptionDlg& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from cleanup() and the "_data" slots. All of
// them share one object, so the members at the end outlive a single test, while dialogs are
// created anew in each.
class EncOptionDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. Without it, messages collected in one test would be counted
    // in the next, since m_boxes is shared.
    void cleanup() { m_boxes.errors.clear(); }

    // Each field is named for assistive tools: by its buddy label or, where that says too little,
    // by its own accessible name.
    void everyFieldHasAnAccessibleName() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        QList<QWidget*> fields;
        for (auto* field : dialog.findChildren<QLineEdit*>()) {
            // An editable combo box has a line edit of its own inside it. Its parent is the box
            // and not the dialog, so this check leaves it out and the field is not counted twice.
            if (field->parentWidget() == &dialog) fields << field;
        }
        for (auto* box : dialog.findChildren<QComboBox*>()) fields << box;
        QCOMPARE(fields.size(), 13);  // 11 line edits, the preset box and the mode box
        for (QWidget* field : fields) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(field->objectName()));
        }
        const auto nameOf = [&dialog](const char* field) {
            return QAccessible::queryAccessibleInterface(control<QWidget>(dialog, field))
                ->text(QAccessible::Name);
        };
        QCOMPARE(nameOf("ExDir"), QStringLiteral("出力ディレクトリ"));
        QCOMPARE(nameOf("Bitrate"), QStringLiteral("ビットレート"));
        QCOMPARE(nameOf("ClipTop"), QStringLiteral("クリッピング 上"));
    }

    // In mode 0 the bitrate can be edited and the quality cannot. The clip fields wait for their
    // tick box, and no preset exists before a file is loaded.
    void startsFromTheInitialValues() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        QCOMPARE(dialog.optionString(), std::string(" -v_mode 0 -v_bitrate 690000"));
        QCOMPARE(dialog.size(), QSize(600, 277));
        QVERIFY(control<QLineEdit>(dialog, "Bitrate")->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "Quality")->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "Options")->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "ClipLeft")->isEnabled());
        QCOMPARE(control<QComboBox>(dialog, "EncMode")->count(), 5);
        QCOMPARE(control<QComboBox>(dialog, "EncOption")->count(), 0);
    }

    void otherOptionsFieldNamesTheEncodersExtraOptions() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        const QString tip = control<QLineEdit>(dialog, "OptionText")->toolTip();
        for (const char* option : {"-v_codec H264", "-v_codec HEVC", "-v_codec COPY", "-a_setting"})
            QVERIFY2(tip.contains(QLatin1String(option)), option);
    }

    // A refused change puts back the last accepted text. Typing "0" after "95" would give 950, and
    // clearing the field would leave it empty; both return to 95. The upper limit is 100, and -5
    // is accepted. Leading zeros are dropped, so "007" becomes 7, while "0150" means 150 and is
    // refused, which leaves the 7 of the step before.
    void typingIntoQualityKeepsOnlyAcceptedTexts() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        dialog.show();
        control<QComboBox>(dialog, "EncMode")->setCurrentIndex(2);
        auto* quality = control<QLineEdit>(dialog, "Quality");
        QVERIFY(quality->isEnabled());
        QVERIFY(!control<QLineEdit>(dialog, "Bitrate")->isEnabled());

        struct Step {
            const char* typed;  // appended at the end, or pasted over everything after "|"
            const char* kept;
        };
        const Step steps[] = {{"0", "95"},   {"x", "95"},     {"|", "95"},   {"|100", "100"},
                              {"1", "100"},  {"|101", "100"}, {"|-5", "-5"}, {"|0", "0"},
                              {"|007", "7"}, {"|0150", "7"}};
        for (const Step& step : steps) {
            const QString typed = QString::fromUtf8(step.typed);
            if (typed.startsWith(QLatin1Char('|'))) {
                quality->selectAll();
                // A bare "|" stands for clearing the field: Backspace removes the selected text.
                if (typed.size() == 1) {
                    QTest::keyClick(quality, Qt::Key_Backspace);
                } else {
                    // insert() replaces the selection in one change, as pasting does, so the check
                    // sees the whole new text and not one character after another.
                    quality->insert(typed.mid(1));
                }
            } else {
                // Moves the cursor to the end without selecting, so the typed characters are
                // appended.
                quality->end(false);
                QTest::keyClicks(quality, typed);
            }
            QCOMPARE(quality->text(), QString::fromUtf8(step.kept));
            // The option string has to follow the accepted text, not what was typed.
            QCOMPARE(dialog.optionString(), " -v_mode 2 -v_quality " + std::string(step.kept));
        }
        QVERIFY(m_boxes.errors.isEmpty());
    }

    // The damaged line is the quality, "abc". It is reported once and still shown in the field,
    // and the fields after it are loaded as well: clip edges 1 to 4, the ticked option and its
    // text "-z". Mode 0 uses the bitrate, so "abc" does not get into the option string.
    void loadingAPresetWithADamagedQualityReportsItAndGoesOn() {
        test::TempDir dir;
        const std::string path = dir.write(
            "pelmoDlg.env",
            "\r\n0\r\n0\r\n1\r\nD\r\n0\r\n5\r\nabc\r\nClip\r\n1\r\n2\r\n3\r\n4\r\n\r\n640\r\n"
            "480\r\n\r\nOption\r\n-z\r\n");
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        dialog.LoadDialogSettings(path);
        // Putting an entry's exact name into the box is enough to load it, without picking from
        // the list.
        control<QComboBox>(dialog, "EncOption")->setEditText(QStringLiteral("D"));
        QCOMPARE(m_boxes.errors, QStringList{QStringLiteral("'abc' は整数ではありません")});
        QCOMPARE(control<QLineEdit>(dialog, "Quality")->text(), QStringLiteral("abc"));
        QVERIFY(control<QCheckBox>(dialog, "Option")->isChecked());
        QCOMPARE(dialog.optionString(), std::string(" -v_clip 1 2 3 4 -z -v_mode 0 -v_bitrate 5"));
    }

    // A pick changes the box's text and also signals the pick itself, so a preset could be loaded
    // twice. With the damaged "D", whose mode is "x", a second load would show as a second
    // message.
    void pickingAPresetLoadsItOnce() {
        test::TempDir dir;
        // The lines shared by both presets, from the bitrate to the option text. They begin with
        // the line break that ends the mode, so each preset puts its own name and mode in front.
        const std::string fields =
            "\r\n5\r\n95\r\n\r\n0\r\n0\r\n0\r\n0\r\n\r\n640\r\n480"
            "\r\n\r\n\r\n\r\n";
        const std::string path =
            dir.write("pelmoDlg.env", "\r\n0\r\n0\r\n2\r\nA\r\n0" + fields + "D\r\nx" + fields);
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        dialog.LoadDialogSettings(path);
        dialog.show();
        auto* box = control<QComboBox>(dialog, "EncOption");
        auto* bitrate = control<QLineEdit>(dialog, "Bitrate");
        // Each key picks the next or the previous entry, changing the box's text as well.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(bitrate->text(), QStringLiteral("5"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(m_boxes.errors, QStringList{QStringLiteral("'x' は整数ではありません")});
        QTest::keyClick(box, Qt::Key_Up);
        // A change by hand means the controls no longer hold preset "A" as stored, although the
        // box still shows its name.
        bitrate->setText(QStringLiteral("7"));
        // Picking the entry the box already shows loads it again once the values have changed.
        emit box->activated(0);
        QCOMPARE(bitrate->text(), QStringLiteral("5"));
        // Still the one message from "D": going back to "A" and loading it again added none.
        QCOMPARE(m_boxes.errors.size(), 1);
    }

    // The save button takes the name from the box's text and selects the new entry, and the delete
    // button acts on that selection.
    void savingAndDeletingUpdateTheBox() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        auto* box = control<QComboBox>(dialog, "EncOption");
        box->setEditText(QStringLiteral("A"));
        QTest::mouseClick(control<QPushButton>(dialog, "OptionSave"), Qt::LeftButton);
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentIndex(), 0);
        QTest::mouseClick(control<QPushButton>(dialog, "OptionDelete"), Qt::LeftButton);
        QCOMPARE(box->count(), 0);
    }

    void browsingSetsTheOutputDirectory() {
        test::ScriptedFolderChooser chooser;
        // The answers are used in order; the empty one stands for a cancelled choice.
        chooser.answers = {QStringLiteral("/video/"), std::nullopt};
        TEncOptionDlg dialog(m_boxes, chooser, m_files);
        auto* button = control<QPushButton>(dialog, "Button1");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialog.exDir(), std::string("/video/"));
        QTest::mouseClick(button, Qt::LeftButton);  // cancelled: the field keeps its text
        QCOMPARE(dialog.exDir(), std::string("/video/"));
        // The second run must start from the directory chosen in the first.
        QCOMPARE(chooser.runs.back().initialDir, QStringLiteral("/video/"));
    }

    // Fills the table for the test of the same name, which runs once per row. The order of the
    // values in a row must follow that of the columns.
    void keysGiveTheModalResult_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void keysGiveTheModalResult() {
        QFETCH(int, key);
        QFETCH(int, result);
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        // exec() blocks until the dialog closes, so the key press is queued first and arrives once
        // the dialog's event loop runs. Naming the dialog as context drops the call if the dialog
        // is gone.
        QTimer::singleShot(0, &dialog, [&dialog, key] {
            // The key goes to a text field and not to a button, so it has to get through the field
            // to the dialog.
            QTest::keyClick(control<QLineEdit>(dialog, "Bitrate"), Qt::Key(key));
        });
        QCOMPARE(dialog.exec(), result);
    }

    // The settings file has one value per line, so a line break in a field would make the preset
    // impossible to save.
    void pastedLineBreaksAreDroppedFromEveryField() {
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
        QVERIFY(fields.size() >= 12);  // the dialog's fields and the preset box's
        for (QLineEdit* field : fields) {
            if (field->isReadOnly()) continue;
            // Some fields, such as the quality in mode 0, start disabled; enabling them lets the
            // test cover these too.
            field->setEnabled(true);
            field->clear();
            QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\n"));
            field->paste();
            const QString text = field->text();
            QVERIFY(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')));
            // The quality check keeps its own accepted text.
            if (field->objectName() != QStringLiteral("Quality")) {
                QCOMPARE(text, QStringLiteral("12"));
            }
        }
        test::TempDir dir;
        const std::string path = dir.file("pelmoDlg.env");
        // Setting the text from code is another way in beside the clipboard, and the break has to
        // be gone there as well before the preset is stored.
        control<QComboBox>(dialog, "EncOption")->setEditText(QStringLiteral("a\nb"));
        QTest::mouseClick(control<QPushButton>(dialog, "OptionSave"), Qt::LeftButton);
        dialog.SaveDialogSettings(path);
        QCOMPARE(control<QComboBox>(dialog, "EncOption")->itemText(0), QStringLiteral("ab"));
    }

    // The file promises 5000 presets and holds none, so all 1000 entries are empty fillers. One
    // message names the file and the cut.
    void aCutPresetCountIsSaidInOneBox() {
        test::TempDir dir;
        const std::string path = dir.write("pelmoDlg.env", "\r\n0\r\n0\r\n5000\r\n");
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        dialog.LoadDialogSettings(path);
        QCOMPARE(m_boxes.errors.size(), 1);
        QVERIFY(m_boxes.errors.front().contains(QString::fromStdString(path)));
        QVERIFY(m_boxes.errors.front().contains(QStringLiteral("1000 個に切り詰めました")));
        QCOMPARE(control<QComboBox>(dialog, "EncOption")->count(), 1000);
    }

    // Two instances' dialogs over one file: each OK keeps what the other saved, and a deletion
    // through the button stays a deletion.
    void twoDialogsKeepEachOthersPresets() {
        test::TempDir dir;
        const std::string path = dir.file("pelmoDlg.env");
        TEncOptionDlg first(m_boxes, m_chooser, m_files);
        TEncOptionDlg second(m_boxes, m_chooser, m_files);
        // Does what a user does: types a name into the box and clicks the save button. The preset
        // is then in that dialog's memory, not yet in the file.
        auto save = [](TEncOptionDlg& dialog, const char* name) {
            control<QComboBox>(dialog, "EncOption")->setEditText(QString::fromUtf8(name));
            QTest::mouseClick(control<QPushButton>(dialog, "OptionSave"), Qt::LeftButton);
        };
        first.LoadDialogSettings(path);
        second.LoadDialogSettings(path);
        save(first, "A");
        save(second, "B");
        first.SaveDialogSettings(path);
        // The file holds "A" by now. The second dialog writes its own "B" first and keeps "A"
        // after it, and its box takes over the same order.
        second.SaveDialogSettings(path);
        auto* box = control<QComboBox>(second, "EncOption");
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), QStringLiteral("A"));

        // Loads B and A, so that "B" can be deleted as a preset this dialog knows.
        first.LoadDialogSettings(path);
        auto* firstBox = control<QComboBox>(first, "EncOption");
        firstBox->setCurrentIndex(firstBox->findText(QStringLiteral("B")));
        QTest::mouseClick(control<QPushButton>(first, "OptionDelete"), Qt::LeftButton);
        save(second, "C");
        // Written from a box that still has "B", so the file becomes B, A, C. The first dialog's
        // save below must leave out "B", which it deleted, and take in "C", which it has not seen.
        second.SaveDialogSettings(path);
        first.SaveDialogSettings(path);
        QCOMPARE(firstBox->count(), 2);
        QCOMPARE(firstBox->itemText(0), QStringLiteral("A"));
        QCOMPARE(firstBox->itemText(1), QStringLiteral("C"));
        QVERIFY(m_boxes.errors.isEmpty());
    }

    // The position in the file is ignored at the first showing of a dialog object and used from
    // the second on. The directory is taken over regardless.
    void isCentredAtTheFirstShowingOnly() {
        test::TempDir dir;
        const std::string path = dir.write("pelmoDlg.env", "/x/\r\n31\r\n41\r\n0\r\n");
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        dialog.LoadDialogSettings(path);
        dialog.show();
        QVERIFY(dialog.pos() != QPoint(31, 41));
        dialog.hide();
        dialog.LoadDialogSettings(path);
        dialog.show();
        QCOMPARE(dialog.pos(), QPoint(31, 41));
        QCOMPARE(dialog.exDir(), std::string("/x/"));
    }

    // A place saved on a screen that is no longer connected, or past the edge of this one.
    void aSavedPlaceOffTheScreensComesBackOnTheScreen() {
        test::TempDir dir;
        TEncOptionDlg dialog(m_boxes, m_chooser, m_files);
        // Uses up the centred first showing; otherwise the first saved place would not be tried at
        // all.
        dialog.show();
        dialog.hide();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The first two lie far off to the right and to the left. The third is on the screen, but
        // just 10 pixels from its lower right corner, so nearly all of the window would hang over
        // the edge.
        for (const QPoint saved : {QPoint(5000, 4000), QPoint(-3000, 20),
                                   QPoint(area.right() - 10, area.bottom() - 10)}) {
            const std::string path =
                dir.write("pelmoDlg.env", "/x/\r\n" + std::to_string(saved.x()) + "\r\n" +
                                              std::to_string(saved.y()) + "\r\n0\r\n");
            dialog.LoadDialogSettings(path);
            dialog.show();
            // The frame counts as well, so the title bar stays within reach and not just the
            // dialog's content.
            QVERIFY2(area.contains(dialog.frameGeometry()),
                     qPrintable(QStringLiteral("saved at %1,%2").arg(saved.x()).arg(saved.y())));
            dialog.hide();
        }
    }

private:
    test::ScriptedMessageBoxes m_boxes;
    // Never opened: the one test that browses scripts a chooser of its own.
    test::ScriptedFolderChooser m_chooser;
    // Works on real files, which the tests put into temporary directories.
    PosixFileSystem m_files;
};

}  // namespace tolvane

// Supplies main() and the application object that widgets need. The include after it brings in the
// code moc generates, needed here because a class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_MAIN(tolvane::EncOptionDlgTest)
#include "t_enc_option_dlg_test.moc"
