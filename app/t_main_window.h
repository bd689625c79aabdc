// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/main_settings.h"
#include "app/main_state.h"
#include "app/main_window_flow.h"
#include "app/main_window_services.h"
#include "catalogue/recording_grid.h"
#include "platform/disk_services.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace tolvane {

class MessageBoxes;
class FolderChooser;
class HelpMenu;
class RecordingGridModel;
class RecordingGridView;
class TEncOptionDlg;
class TExportDlg;

// The main window: menu, tool bar, the recording list and the status line. Its handlers bind
// the controls to the core; the directories and settings paths it shares live in state(). It
// owns its two dialogs, the encoder settings (EncOptionDlg) and the export progress (ExportDlg).
class TMainWindow : public QMainWindow, public MainWindowShell {
    Q_OBJECT

public:
    // Over the real services, which the window owns. A listedDir given (absolute, ending in "/")
    // is listed at start instead of the remembered directory, as File, Open would list it. The
    // start-up takes an early listing (null for none) of the directory it lists.
    explicit TMainWindow(std::string listedDir = {}, StartListing* early = nullptr);
    // Over services the caller keeps alive while the window lives (tests hand in doubles).
    explicit TMainWindow(MainWindowServices services, std::string listedDir = {},
                         QWidget* parent = nullptr);
    ~TMainWindow() override;

    [[nodiscard]] MainState& state() { return m_state; }
    [[nodiscard]] RecordingGrid& grid() { return m_grid; }
    [[nodiscard]] const MainWindowServices& services() const { return m_services; }
    [[nodiscard]] DiskServices catalogueServices() const;
    [[nodiscard]] FolderChooser& folderChooser() { return *m_services.folderChooser; }
    [[nodiscard]] MessageBoxes& messageBoxes() { return *m_services.boxes; }

    [[nodiscard]] QString statusText() const;
    void setStatusText(const std::string& text) override;
    void showError(const std::string& message) override;

    // Asks for a directory through the folder chooser; the answer is left in PickedDir.
    void PickDirectory() override;
    void setPickerInitialDir(const std::string& dir) override;
    void LoadMainSettings() override;
    // Writes the main settings file from the current state; throws IoError.
    void SaveMainSettings() override;
    // Cuts the list to two rows and lists dir; the status line gets the count when any is found.
    void reload(const std::string& dir);
    // Removes the marked recordings after one confirmation, then reloads IndexDir.
    void Delete();
    // Gives column::Filler the grid's spare width.
    void ColWidthAdjustment() override;
    void repaintGrid();

    // Controls. Their PascalCase names are the ones the program has always used for them, and
    // each is also its Qt object name, which the tests and the end-to-end scripts look up.
    QToolBar* ToolBar1 = nullptr;  // エクスポート, 削除, エンコード
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* Button1 = nullptr;            // エンコード
    RecordingGridView* StringGrid1 = nullptr;  // the recording list
    QStatusBar* StatusBar1 = nullptr;          // the status line
    QMenu* File1 = nullptr;                    // ファイル
    QObject* ActionList1 = nullptr;            // the parent of the actions below
    QAction* FileOpen = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionDirOpen = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionEncode = nullptr;
    QAction* FileExit1 = nullptr;  // 終了
    QMenu* Edit1 = nullptr;
    QAction* MarkAll = nullptr;
    QAction* UnmarkAll = nullptr;
    HelpMenu* Help = nullptr;

    // The dialogs, children of this window.
    TEncOptionDlg* EncOptionDlg = nullptr;
    TExportDlg* ExportDlg = nullptr;

signals:
    // The window closed; the program ends.
    void closed();

public slots:
    void FileOpenExecute();
    void ActionDirOpenExecute();
    void ActionExportExecute();
    void ActionDeleteExecute();
    void ActionEncodeExecute();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies the main settings file's values to the window as they are read.
    class SettingsTarget;

    TMainWindow(std::unique_ptr<RealMainWindowServices> realServices, MainWindowServices services,
                const std::string& listedDir, StartListing* early, QWidget* parent);

    void createActions();
    void createMenu();
    void createMarkMenu();
    void createToolBar();
    void createGrid();
    void createStatusBar();

    void FormCreate(const std::string& listedDir, StartListing* early);
    void FormClose();
    void FormKeyDown(int key);
    void FormResize();
    void StringGrid1MouseDown(Qt::MouseButton button, int column, int row);
    void StringGrid1KeyDown(int key);

    void setOuterSize(int width, int height);
    void fitIntoScreens();
    void correctForFrame();
    [[nodiscard]] MainSettings currentSettings() const;
    [[nodiscard]] MainWindowParts parts() {
        return {m_state, m_grid, catalogueServices(), *this, m_services.settingsFolder};
    }

    // Set when the window runs over the real services; declared before m_services, which
    // points into it.
    std::unique_ptr<RealMainWindowServices> m_realServices;
    MainWindowServices m_services;
    MainState m_state;
    RecordingGrid m_grid;
    RecordingGridModel* m_model = nullptr;
    QLabel* m_statusText = nullptr;
    QSize m_outerSize;
    bool m_shown = false;
    bool m_frameCorrected = false;
};

}  // namespace tolvane
