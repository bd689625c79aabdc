// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <string>

#include "encoder_settings/encoder_values.h"
#include "encoder_settings/preset_choice.h"
#include "encoder_settings/preset_operations.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class FileSystem;
class MessageBoxes;
class FolderChooser;
struct DialogSettings;

// The encoder settings dialog: output directory, encoding values, their option string and the
// named presets. Its controls bind to the core's rules; the core preset table is the truth.
class TEncOptionDlg : public QDialog {
    Q_OBJECT

public:
    // Errors of its handlers go to boxes; 開く asks folderChooser; the settings file is read and
    // written through files. All three must outlive the dialog.
    TEncOptionDlg(MessageBoxes& boxes, FolderChooser& folderChooser, const FileSystem& files,
                  QWidget* parent = nullptr);
    ~TEncOptionDlg() override;

    // Reads the dialog settings file when it exists: output directory, position, presets. Throws
    // the file's errors after applying what the lines before the fault set.
    void LoadDialogSettings(const std::string& path);

    // Writes the dialog settings file, keeping the presets other instances saved since it was
    // read, and takes those into the box; throws IoError.
    void SaveDialogSettings(const std::string& path);

    [[nodiscard]] std::string exDir() const;
    [[nodiscard]] std::string optionString() const;

    void setVisible(bool visible) override;

    // The handlers, bound to the controls' events.
    void FormCreate();
    void renew();
    void QualityChange();
    void Button1Click();
    void OptionSaveClick();
    void OptionDeleteClick();
    void EncOptionChange();

private slots:
    // A control the option string is made from changed: renews it.
    void optionControlChanged();

private:
    void createControls();
    void placeControls();
    void setTabOrderOfControls();
    void connectControls();
    QLineEdit* addLineEdit(const char* name, int left, int top, int width);
    QComboBox* addEditableBox(const char* name, int left, int top, int width);
    QCheckBox* addCheckBox(const char* name, const QString& caption, int left, int top, int width);
    QPushButton* addButton(const char* name, const QString& caption, int left, int top, int width,
                           int height);
    void addLabel(const char* name, const QString& caption, int left, int top, QWidget* field);
    void nameFieldsForAssistiveTools();

    [[nodiscard]] EncoderValues currentValues() const;
    void setValuesFromCode(const EncoderValues& values);
    void selectModeFromCode(int index);
    void setQualityText(const std::string& text);
    void presetBoxEdited(const QString& text);
    void presetBoxActivated(int index);
    void showPresetBox();
    [[nodiscard]] DialogSettings currentSettings() const;
    void applySettings(const DialogSettings& settings);

    // Non-owning: the dialog is their parent. Each is also its object name.
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLineEdit* ExDir = nullptr;
    QPushButton* Button1 = nullptr;  // 開く: picks the output directory
    QComboBox* EncOption = nullptr;
    QLineEdit* OptionText = nullptr;  // the options typed beside その他
    QCheckBox* Clip = nullptr;
    QCheckBox* Size = nullptr;
    QCheckBox* Deinterlace = nullptr;
    QCheckBox* Option = nullptr;  // その他
    QLineEdit* ClipLeft = nullptr;
    QLineEdit* ClipTop = nullptr;
    QLineEdit* ClipRight = nullptr;
    QLineEdit* ClipBottom = nullptr;
    QLineEdit* SizeWidth = nullptr;
    QLineEdit* SizeHeight = nullptr;
    QComboBox* EncMode = nullptr;
    QLineEdit* Bitrate = nullptr;
    QLineEdit* Quality = nullptr;
    QPushButton* OptionSave = nullptr;
    QPushButton* OptionDelete = nullptr;
    QLineEdit* Options = nullptr;  // the option string handed to the encoder
    QFrame* Bevel1 = nullptr;      // the sunken panel around the encoding values

private:
    EncoderPresets m_presets;
    std::string m_acceptedQuality;
    bool m_qualityRewriting = false;
    bool m_loadingPreset = false;
    PresetChoice m_presetChoice;
    bool m_shownBefore = false;
    MessageBoxes& m_boxes;
    FolderChooser& m_folderChooser;
    const FileSystem& m_files;
};

}  // namespace tolvane
