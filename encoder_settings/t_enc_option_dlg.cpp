// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/t_enc_option_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <utility>

#include "encoder_settings/dialog_settings_file.h"
#include "encoder_settings/option_string.h"
#include "encoder_settings/other_options_hint.h"
#include "encoder_settings/output_directory_choice.h"
#include "encoder_settings/quality_check.h"
#include "platform/file_system.h"
#include "ui_support/folder_chooser.h"
#include "ui_support/guarded_handler.h"
#include "ui_support/japanese_fonts.h"
#include "ui_support/qt_text.h"
#include "ui_support/screen_fitting.h"
#include "ui_support/single_line.h"

namespace tolvane {

namespace {

// Builds the encoder settings dialog and keeps its option string in step with its controls. A
// value change runs a handler that leads to renew(), which reads the controls, computes the string
// and writes it to Options. The presets live in m_presets; showPresetBox() mirrors them in
// EncOption, whose two signals select an entry and load it into the controls. Loading goes through
// the same handlers, with m_loadingPreset switching the quality check. Signal blockers and
// m_qualityRewriting keep changes made by code from running handlers at the wrong time.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 277;
constexpr int kFieldHeight = 20;
constexpr int kCheckBoxHeight = 17;

// The position is the mode index that EncMode reports and that a saved preset keeps as a number,
// so reordering the entries would change what existing presets select.
const char* const kModeEntries[kModeCount] = {"1パスCBR", "2パスCBR", "品質ベースVBR",
                                              "ビットレートベースVBR",
                                              "ピークビットレートベースVBR"};

// Sets a text from code; the field's handler runs only when the text really changes.
void setTextFromCode(QLineEdit* field, const std::string& text) {
    field->setText(toQt(text));
}

}  // namespace

// The order of the steps matters: labels, tab order and connections need the controls to exist,
// and FormCreate() comes last so that the initial values it sets run the connected handlers.
TEncOptionDlg::TEncOptionDlg(MessageBoxes& boxes, FolderChooser& folderChooser,
                             const FileSystem& files, QWidget* parent)
    : QDialog(parent), m_boxes(boxes), m_folderChooser(folderChooser), m_files(files) {
    createControls();
    placeControls();
    setTabOrderOfControls();
    connectControls();
    FormCreate();
}

TEncOptionDlg::~TEncOptionDlg() = default;

// The dialog is the field's parent, so Qt destroys the field with it and the plain pointer needs
// no delete.
QLineEdit* TEncOptionDlg::addLineEdit(const char* name, int left, int top, int width) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(left, top, width, kFieldHeight);
    keepSingleLine(field);
    return field;
}

// Typed text is never added as an entry; the box's handlers decide what it selects.
QComboBox* TEncOptionDlg::addEditableBox(const char* name, int left, int top, int width) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // setValidator() acts on the line edit inside the box, so it has no effect before
    // setEditable(true). It takes no ownership, hence the box as the validator's parent.
    box->setValidator(new SingleLineValidator(box));
    box->setGeometry(left, top, width, kFieldHeight);
    return box;
}

QCheckBox* TEncOptionDlg::addCheckBox(const char* name, const QString& caption, int left, int top,
                                      int width) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(left, top, width, kCheckBoxHeight);
    return box;
}

QPushButton* TEncOptionDlg::addButton(const char* name, const QString& caption, int left, int top,
                                      int width, int height) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, width, height);
    return button;
}

// The field has to exist already to become the label's buddy. No layout manages the label, so it
// is sized to its caption here.
void TEncOptionDlg::addLabel(const char* name, const QString& caption, int left, int top,
                             QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(field);
    label->move(left, top);
    label->adjustSize();
}

void TEncOptionDlg::createControls() {
    setWindowTitle(QStringLiteral("エンコード設定"));
    // Set before any label exists, so that adjustSize() in addLabel() measures the captions in
    // this font.
    setFont(windowFont());
    setFixedSize(kClientWidth, kClientHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 56, 585, 177);

    OKBtn = addButton("OKBtn", QStringLiteral("OK"), 439, 244, 75, 25);
    // Enter presses OK unless another push button has the focus, because push buttons in a QDialog
    // are auto-default.
    OKBtn->setDefault(true);
    CancelBtn = addButton("CancelBtn", QStringLiteral("キャンセル"), 519, 244, 75, 25);
    ExDir = addLineEdit("ExDir", 104, 8, 433);
    Button1 = addButton("Button1", QStringLiteral("開く"), 544, 8, 41, kFieldHeight);
    EncOption = addEditableBox("EncOption", 120, 32, 145);
    OptionText = addLineEdit("OptionText", 80, 176, 457);
    // The options the encoder takes beyond the dialog's own are typed here, so the field names
    // them.
    OptionText->setToolTip(toQt(otherOptionsHint()));
    Clip = addCheckBox("Clip", QStringLiteral("クリッピング"), 16, 104, 81);
    Size = addCheckBox("Size", QStringLiteral("出力解像度"), 16, 128, 81);
    Deinterlace = addCheckBox("Deinterlace", QStringLiteral("ノンインターレース化"), 16, 152, 137);
    Option = addCheckBox("Option", QStringLiteral("その他"), 16, 176, 57);
    ClipLeft = addLineEdit("ClipLeft", 120, 102, 33);
    ClipTop = addLineEdit("ClipTop", 176, 102, 33);
    ClipRight = addLineEdit("ClipRight", 232, 102, 33);
    ClipBottom = addLineEdit("ClipBottom", 288, 102, 33);
    SizeWidth = addLineEdit("SizeWidth", 120, 128, 41);
    SizeHeight = addLineEdit("SizeHeight", 192, 128, 41);
    EncMode = addEditableBox("EncMode", 104, 72, 185);
    Bitrate = addLineEdit("Bitrate", 368, 72, 105);
    Quality = addLineEdit("Quality", 520, 72, 33);
    OptionSave = addButton("OptionSave", QStringLiteral("保存"), 272, 32, 57, kFieldHeight);
    OptionDelete = addButton("OptionDelete", QStringLiteral("削除"), 336, 32, 57, kFieldHeight);
    Options = addLineEdit("Options", 16, 208, 569);
}

void TEncOptionDlg::placeControls() {
    addLabel("Label1", QStringLiteral("出力ディレクトリ"), 8, 12, ExDir);
    addLabel("Label2", QStringLiteral("エンコードオプション"), 8, 36, EncOption);
    addLabel("Label9", QStringLiteral("エンコードモード"), 16, 76, EncMode);
    addLabel("Label10", QStringLiteral("ビットレート"), 304, 76, Bitrate);
    addLabel("Label11", QStringLiteral("品質"), 488, 76, Quality);
    addLabel("Label3", QStringLiteral("左"), 104, 106, ClipLeft);
    addLabel("Label4", QStringLiteral("上"), 160, 106, ClipTop);
    addLabel("Label5", QStringLiteral("右"), 216, 106, ClipRight);
    addLabel("Label6", QStringLiteral("下"), 272, 106, ClipBottom);
    addLabel("Label7", QStringLiteral("幅"), 104, 131, SizeWidth);
    addLabel("Label8", QStringLiteral("高さ"), 168, 131, SizeHeight);
    nameFieldsForAssistiveTools();
    // Bevel1 spans the area of the option fields; at the bottom of the stacking order it neither
    // covers them nor takes their clicks.
    Bevel1->lower();
}

// A screen reader names a field after its buddy label; these have none, or one ("左", "幅") that
// says little without the check box of its row.
void TEncOptionDlg::nameFieldsForAssistiveTools() {
    const std::pair<QWidget*, const char*> names[] = {
        {ClipLeft, "クリッピング 左"},      {ClipTop, "クリッピング 上"},
        {ClipRight, "クリッピング 右"},     {ClipBottom, "クリッピング 下"},
        {SizeWidth, "出力解像度 幅"},       {SizeHeight, "出力解像度 高さ"},
        {OptionText, "その他のオプション"}, {Options, "エンコーダーに渡すオプション"},
    };
    for (const auto& [field, name] : names) field->setAccessibleName(QString::fromUtf8(name));
}

void TEncOptionDlg::setTabOrderOfControls() {
    QWidget* const order[] = {OKBtn,        CancelBtn, ExDir,     Button1,     EncOption,
                              OptionText,   Clip,      Size,      Deinterlace, Option,
                              ClipLeft,     ClipTop,   ClipRight, ClipBottom,  SizeWidth,
                              SizeHeight,   EncMode,   Bitrate,   Quality,     OptionSave,
                              OptionDelete, Options};
    // Qt wants the chain as consecutive pairs, first to second, then second to third, so the loop
    // starts at 1 and links each control to the one before it.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TEncOptionDlg::connectControls() {
    using Handler = void (TEncOptionDlg::*)();
    const std::pair<QPushButton*, Handler> clicks[] = {
        {OKBtn, &QDialog::accept},
        {CancelBtn, &QDialog::reject},
        {Button1, &TEncOptionDlg::Button1Click},
        {OptionSave, &TEncOptionDlg::OptionSaveClick},
        {OptionDelete, &TEncOptionDlg::OptionDeleteClick},
    };
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, handler);
    }
    connect(EncOption, &QComboBox::editTextChanged, this, &TEncOptionDlg::presetBoxEdited);
    connect(EncOption, &QComboBox::activated, this, &TEncOptionDlg::presetBoxActivated);
    // The quality's text is checked before it renews the option string.
    connect(Quality, &QLineEdit::textChanged, this, &TEncOptionDlg::QualityChange);
    // Every other control the option string is made from renews it at once.
    for (QCheckBox* box : {Clip, Size, Deinterlace, Option}) {
        connect(box, &QCheckBox::toggled, this, &TEncOptionDlg::optionControlChanged);
    }
    for (QLineEdit* field :
         {OptionText, ClipLeft, ClipTop, ClipRight, ClipBottom, SizeWidth, SizeHeight, Bitrate}) {
        connect(field, &QLineEdit::textChanged, this, &TEncOptionDlg::optionControlChanged);
    }
    connect(EncMode, &QComboBox::currentIndexChanged, this, &TEncOptionDlg::optionControlChanged);
}

// Runs with the handlers already connected, so filling the fields may call renew() several times
// before the last line does so for the finished state.
void TEncOptionDlg::FormCreate() {
    guarded(m_boxes, this, [this] {
        {
            // The first entry added to an empty box becomes current, which would run
            // EncModeChange() before the initial values are set.
            const QSignalBlocker blocker(EncMode);
            for (const char* entry : kModeEntries) EncMode->addItem(toQt(entry));
        }
        selectModeFromCode(0);
        const EncoderValues initial;
        // Set before the fields are filled: writing Quality runs QualityChange(), which falls back
        // to this text when it turns the new one down.
        m_acceptedQuality = initial.quality;
        setValuesFromCode(initial);
        // The user cannot type here, but renew() can still write the field, as setText() works on
        // a disabled one.
        Options->setEnabled(false);
        m_presets = EncoderPresets{};
        EncOption->completer()->setCompletionMode(QCompleter::InlineCompletion);
        // The box's own completer ignores case, whereas typed() matches names exactly; inline
        // completion must not offer a name that differs in case from what was typed.
        EncOption->completer()->setCaseSensitivity(Qt::CaseSensitive);
        showPresetBox();
        // Needed even after setValuesFromCode(): the mode is set with signals blocked, and a field
        // that already had its initial value runs no handler.
        renew();
    });
}

EncoderValues TEncOptionDlg::currentValues() const {
    EncoderValues values;
    // The current entry decides the mode, not the text in the box; it is -1 when no entry is
    // current.
    values.modeIndex = EncMode->currentIndex();
    values.bitrate = fromQt(Bitrate->text());
    values.quality = fromQt(Quality->text());
    values.clip = Clip->isChecked();
    values.clipLeft = fromQt(ClipLeft->text());
    values.clipTop = fromQt(ClipTop->text());
    values.clipRight = fromQt(ClipRight->text());
    values.clipBottom = fromQt(ClipBottom->text());
    values.size = Size->isChecked();
    values.sizeWidth = fromQt(SizeWidth->text());
    values.sizeHeight = fromQt(SizeHeight->text());
    values.deinterlace = Deinterlace->isChecked();
    values.option = Option->isChecked();
    values.optionText = fromQt(OptionText->text());
    return values;
}

// In the order a preset is loaded; each control that changes runs its handler at once.
void TEncOptionDlg::setValuesFromCode(const EncoderValues& values) {
    selectModeFromCode(values.modeIndex);
    setTextFromCode(Bitrate, values.bitrate);
    setTextFromCode(Quality, values.quality);
    Clip->setChecked(values.clip);
    setTextFromCode(ClipLeft, values.clipLeft);
    setTextFromCode(ClipTop, values.clipTop);
    setTextFromCode(ClipRight, values.clipRight);
    setTextFromCode(ClipBottom, values.clipBottom);
    Size->setChecked(values.size);
    setTextFromCode(SizeWidth, values.sizeWidth);
    setTextFromCode(SizeHeight, values.sizeHeight);
    Deinterlace->setChecked(values.deinterlace);
    Option->setChecked(values.option);
    setTextFromCode(OptionText, values.optionText);
}

// Blocks EncModeChange(), so the caller must run renew() afterwards. An index of -1 leaves no mode
// selected.
void TEncOptionDlg::selectModeFromCode(int index) {
    const QSignalBlocker blocker(EncMode);
    EncMode->setCurrentIndex(index);
}

void TEncOptionDlg::renew() {
    m_presetChoice.forget();
    const OptionStringResult result = buildOptionString(currentValues());
    for (QLineEdit* field : {ClipLeft, ClipTop, ClipRight, ClipBottom}) {
        field->setEnabled(result.clipEnabled);
    }
    SizeWidth->setEnabled(result.sizeEnabled);
    SizeHeight->setEnabled(result.sizeEnabled);
    OptionText->setEnabled(result.optionTextEnabled);
    Bitrate->setEnabled(result.bitrateEnabled);
    Quality->setEnabled(result.qualityEnabled);
    Options->setText(toQt(result.options));
}

void TEncOptionDlg::optionControlChanged() {
    guarded(m_boxes, this, [this] { renew(); });
}

// Checks the new text, writes back the form to keep and only then renews, so that the option
// string is built from the kept text. For example, with 80 accepted, an edit to 101 puts 80 back,
// while a preset that holds 150 keeps it.
void TEncOptionDlg::QualityChange() {
    if (m_qualityRewriting) return;
    guarded(m_boxes, this, [this] {
        const std::string text = fromQt(Quality->text());
        // A loaded text that is not an integer throws here: it stays, and nothing is accepted.
        const std::string kept = m_loadingPreset ? checkLoadedQuality(text)
                                                 : checkEditedQuality(m_acceptedQuality, text);
        setQualityText(kept);
        m_acceptedQuality = kept;
        // The rewriting above returns early from this handler, so the option string is renewed
        // here.
        renew();
    });
}

// The check's own rewriting must not start the check again.
void TEncOptionDlg::setQualityText(const std::string& text) {
    const QString shown = toQt(text);
    // Leaving an unchanged text alone matters while the user types, because setText() moves the
    // cursor to the end and clears the undo history.
    if (Quality->text() == shown) return;
    // textChanged runs its handler inside setText(), so the flag is up for exactly that call; the
    // rollback lowers it even if an exception passes.
    const QScopedValueRollback rewriting(m_qualityRewriting, true);
    Quality->setText(shown);
}

void TEncOptionDlg::Button1Click() {
    guarded(m_boxes, this, [this] {
        const std::string field =
            chooseOutputDirectory(exDir(), [this](const std::string& startIn) {
                // With an empty field the chooser's initial directory is left as it is.
                if (!startIn.empty()) m_folderChooser.setInitialDir(toQt(startIn));
                return fromQt(m_folderChooser.execute(this));
            });
        ExDir->setText(toQt(field));
    });
}

void TEncOptionDlg::OptionSaveClick() {
    guarded(m_boxes, this, [this] {
        m_presets.box.text = fromQt(EncOption->currentText());
        // Options already matches the controls, as each change of a value renews it, so both can
        // be stored together.
        savePreset(m_presets, currentValues(), fromQt(Options->text()));
        // This also forgets the loaded entry, so picking the preset just saved applies its values
        // again.
        showPresetBox();
    });
}

void TEncOptionDlg::OptionDeleteClick() {
    guarded(m_boxes, this, [this] {
        // The box keeps its text when the entry goes, so the deleted name stays visible and a save
        // straight afterwards stores the current controls under it.
        deletePreset(m_presets);
        showPresetBox();
    });
}

// Loads the entry selected in m_presets.box; the callers update that selection first. Without a
// selection nothing is applied, so typing a name that matches no preset leaves the controls alone.
void TEncOptionDlg::EncOptionChange() {
    guarded(m_boxes, this, [this] {
        m_presetChoice.loadSelected(m_presets, [this](const EncoderValues& values) {
            {
                // Tells QualityChange() that the text comes from a preset, so that a value above
                // the limit is kept. The inner block ends the flag before the final renew().
                const QScopedValueRollback loading(m_loadingPreset, true);
                setValuesFromCode(values);
            }
            // A preset that differs from the controls only in its mode runs no handler, because
            // selectModeFromCode() blocks the signal; this call covers that case.
            renew();
        });
    });
}

// Runs for typing and for a pick that changes the text. typed() must come first, since
// EncOptionChange() loads whatever entry it has selected.
void TEncOptionDlg::presetBoxEdited(const QString& text) {
    m_presetChoice.typed(m_presets.box, fromQt(text));
    EncOptionChange();
}

void TEncOptionDlg::presetBoxActivated(int index) {
    // After a pick that changed the text, presetBoxEdited() has loaded the entry already and
    // picked() answers false, so the preset is not applied twice.
    if (m_presetChoice.picked(m_presets.box, index)) EncOptionChange();
}

// Shows the core's box in EncOption without running its handlers.
void TEncOptionDlg::showPresetBox() {
    // Without the blocker, clear() and addItem() would change the text and run presetBoxEdited(),
    // which writes to the very box that is being read below.
    const QSignalBlocker blocker(EncOption);
    m_presetChoice.forget();
    const PresetBox& box = m_presets.box;
    EncOption->clear();
    for (const std::string& entry : box.entries) EncOption->addItem(toQt(entry));
    EncOption->setCurrentIndex(box.selected);
    // Has to follow setCurrentIndex(), which replaces the text with the entry's name or empties it
    // for -1; a typed name that matches no entry would be lost.
    EncOption->setEditText(toQt(box.text));
}

DialogSettings TEncOptionDlg::currentSettings() const {
    DialogSettings settings;
    settings.exDir = fromQt(ExDir->text());
    // pos() includes the window frame, as move() expects, so a saved position can be applied again
    // without drifting.
    settings.left = pos().x();
    settings.top = pos().y();
    settings.presets = m_presets;
    return settings;
}

void TEncOptionDlg::applySettings(const DialogSettings& settings) {
    if (settings.exDirRead) ExDir->setText(toQt(settings.exDir));
    if (settings.leftRead || settings.topRead) {
        // A place saved on a screen that is gone would put the dialog out of reach.
        const QPoint saved(settings.leftRead ? settings.left : pos().x(),
                           settings.topRead ? settings.top : pos().y());
        move(fittedToScreens(QRect(saved, frameGeometry().size())).topLeft());
    }
    // Presets not read stay as they were, but their history follows the file.
    m_presets = settings.presets;
    if (settings.presetsRead) showPresetBox();
}

void TEncOptionDlg::LoadDialogSettings(const std::string& path) {
    // Starting from the current state gives each setting that the file does not supply a sensible
    // value.
    DialogSettings settings = currentSettings();
    try {
        tolvane::LoadDialogSettings(m_files, path, settings);
    } catch (...) {
        // Whatever was read before the failure still takes effect, and the caller then gets the
        // exception.
        applySettings(settings);
        throw;
    }
    applySettings(settings);
    // Shown last, when the settings are already in place.
    if (!settings.notice.empty()) m_boxes.showError(this, toQt(settings.notice));
}

void TEncOptionDlg::SaveDialogSettings(const std::string& path) {
    DialogSettings settings = currentSettings();
    tolvane::SaveDialogSettings(m_files, path, settings);
    // The presets other instances saved meanwhile are now in the box as well.
    m_presets = settings.presets;
    showPresetBox();
}

std::string TEncOptionDlg::exDir() const {
    return fromQt(ExDir->text());
}

std::string TEncOptionDlg::optionString() const {
    return fromQt(Options->text());
}

// Centred at the first showing of a run, at its current position afterwards.
void TEncOptionDlg::setVisible(bool visible) {
    // The flag is set at the first showing, so hiding and showing the dialog again leaves it where
    // the user put it.
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        // A dialog with a parent is centred on the parent's screen, otherwise on its own.
        const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
        if (shownOn) {
            // Centres the frame in the area left free by task bars and the like: a frame of 600 by
            // 300 in an area of 1920 by 1040 from the origin goes to 660, 370.
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                     shownOn->availableGeometry())
                     .topLeft());
        }
    }
    QDialog::setVisible(visible);
}

}  // namespace tolvane
