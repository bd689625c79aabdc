// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/t_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/busy_process_runner.h"
#include "app/folder_drop.h"
#include "app/help_menu.h"
#include "app/main_window_deletion.h"
#include "app/main_window_encoding.h"
#include "app/main_window_export.h"
#include "catalogue/filler_width.h"
#include "catalogue/marks.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid_model.h"
#include "catalogue/recording_grid_view.h"
#include "encoder_settings/t_enc_option_dlg.h"
#include "operations/export_run.h"
#include "operations/recording_deletion.h"
#include "operations/t_export_dlg.h"
#include "platform/file_system.h"
#include "ui_support/folder_chooser.h"
#include "ui_support/guarded_handler.h"
#include "ui_support/japanese_fonts.h"
#include "ui_support/qt_text.h"
#include "ui_support/screen_fitting.h"

namespace tolvane {

namespace {

// Builds the main window and routes its menu, buttons, keys and window events to the listing,
// export, deletion and encoding code. Most menu items and the tool buttons trigger shared actions,
// whose handlers run inside guarded, so an error ends up in a message box. The handlers work on
// m_state for the paths and m_grid for the list, and the view is repainted after marks or presses
// change the grid. Construction has a fixed order: actions, the widgets that use them, then
// FormCreate, which loads the settings and fills the list. Outer bounds are applied early and
// corrected once the frame is known.
constexpr QPoint kDesignedPosition(192, 107);
constexpr QSize kDesignedOuterSize(765, 319);
constexpr QSize kButtonSize(75, 22);
constexpr int kToolBarHeight = 25;
constexpr int kStatusBarHeight = 19;

QAction* makeAction(QObject* list, const char* name, const QString& caption) {
    auto* action = new QAction(caption, list);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// Applies each setting to the window as soon as it is read, so the values before a faulty line
// take effect. Each bound changes alone and keeps its partner: with an outer size of 765 by 319,
// setOuterWidth(900) gives 900 by 319, whatever order the bounds arrive in.
class TMainWindow::SettingsTarget final : public MainSettingsTarget {
public:
    explicit SettingsTarget(TMainWindow& window) : m_window(window) {}

    void setIndexDir(const std::string& dir) override { m_window.m_state.IndexDir = dir; }
    void setLastExportDir(const std::string& dir) override { m_window.m_state.LastExportDir = dir; }
    void setLeft(int left) override { m_window.move(left, m_window.pos().y()); }
    void setTop(int top) override { m_window.move(m_window.pos().x(), top); }
    void setOuterHeight(int height) override {
        m_window.setOuterSize(m_window.m_outerSize.width(), height);
    }
    void setOuterWidth(int width) override {
        m_window.setOuterSize(width, m_window.m_outerSize.height());
    }
    void setColumnWidth(int column, int width) override {
        m_window.m_grid.setColumnWidth(column, width);
    }

private:
    TMainWindow& m_window;
};

TMainWindow::TMainWindow(std::string listedDir, StartListing* early)
    : TMainWindow(std::make_unique<RealMainWindowServices>(), {}, listedDir, early, nullptr) {}

TMainWindow::TMainWindow(MainWindowServices services, std::string listedDir, QWidget* parent)
    : TMainWindow(nullptr, std::move(services), listedDir, nullptr, parent) {}

// Both public constructors end here: one brings its own services, the other passes null and uses
// those handed in. m_realServices has to be declared before m_services, because members are
// initialised in declaration order and the second reads the first.
TMainWindow::TMainWindow(std::unique_ptr<RealMainWindowServices> realServices,
                         MainWindowServices services, const std::string& listedDir,
                         StartListing* early, QWidget* parent)
    : QMainWindow(parent),
      m_realServices(std::move(realServices)),
      m_services(m_realServices ? m_realServices->services() : std::move(services)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tolvane"));
    setFont(windowFont());
    move(kDesignedPosition);
    setOuterSize(kDesignedOuterSize.width(), kDesignedOuterSize.height());
    createActions();
    createMenu();
    createToolBar();
    createGrid();
    createStatusBar();
    Help =
        new HelpMenu(*this, *m_services.files, m_services.openWithDesktop, *this, messageBoxes());
    new FolderDrop(*this, parts(), messageBoxes());
    // Comes after the grid view and the status bar, which it fills. As it is guarded, a settings
    // file that cannot be read shows its error and the constructor still goes on to make the
    // dialogs.
    guarded(messageBoxes(), this, [this, &listedDir, early] { FormCreate(listedDir, early); });
    EncOptionDlg =
        new TEncOptionDlg(messageBoxes(), *m_services.outputFolderChooser, *m_services.files, this);
    ExportDlg = new TExportDlg(this);
}

TMainWindow::~TMainWindow() {
    // The grid and the services are members: the view, the model and the dialogs that use them
    // must go while they still exist.
    delete ExportDlg;
    delete EncOptionDlg;
    delete StringGrid1;
    delete m_model;
}

// For the list; ActionExportExecute builds its own set with segmentCollator, which ignores letter
// case.
DiskServices TMainWindow::catalogueServices() const {
    return {*m_services.search, *m_services.files, *m_services.collator};
}

void TMainWindow::createActions() {
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    FileOpen = makeAction(ActionList1, "FileOpen", QStringLiteral("開く(&O)..."));
    ActionExport = makeAction(ActionList1, "ActionExport", QStringLiteral("ActionExport"));
    ActionDirOpen = makeAction(ActionList1, "ActionDirOpen", QStringLiteral("ActionDirOpen"));
    ActionDelete = makeAction(ActionList1, "ActionDelete", QStringLiteral("削除"));
    ActionEncode = makeAction(ActionList1, "ActionEncode", QStringLiteral("エンコード"));
    FileExit1 = makeAction(ActionList1, "FileExit1", QStringLiteral("終了(&X)"));
    connect(FileOpen, &QAction::triggered, this, &TMainWindow::FileOpenExecute);
    connect(ActionExport, &QAction::triggered, this, &TMainWindow::ActionExportExecute);
    connect(ActionDirOpen, &QAction::triggered, this, &TMainWindow::ActionDirOpenExecute);
    connect(ActionDelete, &QAction::triggered, this, &TMainWindow::ActionDeleteExecute);
    connect(ActionEncode, &QAction::triggered, this, &TMainWindow::ActionEncodeExecute);
    // Leaves through close(), so closeEvent saves the settings as for the window's own close
    // button.
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);
}

void TMainWindow::createMenu() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    File1 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    File1->setObjectName(QStringLiteral("File1"));
    // A menu item carries its own caption and runs its action.
    const auto addItem = [this](const char* name, const QString& caption, QAction* action) {
        // A separate QAction that triggers the shared one, so the shortcut and object name belong
        // to the item; errors are handled in the shared action's handler.
        QAction* item = File1->addAction(caption, action, &QAction::trigger);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    addItem("Open1", FileOpen->text(), FileOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem("MenuExport", QStringLiteral("エクスポート"), ActionExport);
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem("Exit1", FileExit1->text(), FileExit1)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    createMarkMenu();
}

// Marks for the whole list at once; F1 and a click stay the marks of one row.
void TMainWindow::createMarkMenu() {
    Edit1 = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const auto addItem = [this](const char* name, const QString& caption, const QKeySequence& keys,
                                void (*change)(RecordingGrid&)) {
        QAction* item = Edit1->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(keys);
        // change is captured by value, as addItem's parameter is gone by the time the item is
        // chosen. These items have no shared action, so they call guarded themselves.
        connect(item, &QAction::triggered, this, [this, change] {
            guarded(messageBoxes(), this, [this, change] {
                change(m_grid);
                repaintGrid();
            });
        });
        return item;
    };
    MarkAll = addItem("MarkAll", QStringLiteral("すべてマーク(&A)"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), &markAllRecordings);
    UnmarkAll = addItem("UnmarkAll", QStringLiteral("マークをすべて外す(&U)"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), &unmarkAll);
}

void TMainWindow::createToolBar() {
    // The title is what the desktop and assistive tools show for the bar.
    ToolBar1 = addToolBar(QStringLiteral("ツールバー"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(kToolBarHeight);
    // Qt's main window offers this action in its context menu; hidden, it cannot be used there to
    // switch the buttons off.
    ToolBar1->toggleViewAction()->setVisible(false);
    // The style's frame and item margins would push the buttons down and cut their lower edge
    // off; they lie at their laid-down places in the 25-pixel bar instead.
    ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
    auto* holder = new QWidget(ToolBar1);
    holder->setFixedSize(3 * kButtonSize.width(), kToolBarHeight);
    const auto addButton = [this, holder](const char* name, const QString& caption, QAction* action,
                                          int x) {
        auto* button = new QPushButton(caption, holder);
        button->setObjectName(QString::fromLatin1(name));
        // 2 pixels down and 22 high ends at 24, inside the bar's 25.
        button->setGeometry(QRect(QPoint(x, 2), kButtonSize));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // A focused button gets the key presses itself; the filter lets eventFilter see F5 and
        // Enter first.
        button->installEventFilter(this);
        return button;
    };
    ButtonExport = addButton("ButtonExport", QStringLiteral("エクスポート"), ActionExport, 0);
    ButtonDelete = addButton("ButtonDelete", ActionDelete->text(), ActionDelete, 75);
    Button1 = addButton("Button1", ActionEncode->text(), ActionEncode, 150);
    // Assistive tools read a tooltip as the button's description.
    ButtonExport->setToolTip(
        QStringLiteral("マークした番組を、番組ごとに 1 つの .m2p "
                       "ファイルにつないで、選んだフォルダーに書き出します"));
    ButtonDelete->setToolTip(QStringLiteral(
        "マークした番組を、録画フォルダーとインデックスファイルごと削除します (確認があります)"));
    Button1->setToolTip(
        QStringLiteral("マークした番組を 1 つずつ、エンコード設定のオプションでエンコードします"));
    ToolBar1->addWidget(holder);
}

void TMainWindow::createGrid() {
    StringGrid1 = new RecordingGridView(this);
    StringGrid1->setAccessibleName(QStringLiteral("番組一覧"));
    m_model = new RecordingGridModel(m_grid, this);
    StringGrid1->setGridModel(m_model);
    setCentralWidget(StringGrid1);
    // Gives the list the keyboard from the start, so F1, F5 and F12 reach StringGrid1KeyDown
    // without a click.
    StringGrid1->setFocus();
    connect(StringGrid1, &RecordingGridView::cellPressed, this,
            [this](Qt::MouseButton button, int column, int row) {
                guarded(messageBoxes(), this, [&] { StringGrid1MouseDown(button, column, row); });
            });
    connect(StringGrid1, &RecordingGridView::keyDown, this,
            [this](int key) { guarded(messageBoxes(), this, [&] { StringGrid1KeyDown(key); }); });
}

void TMainWindow::createStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1->setSizeGripEnabled(true);
    // A label of its own, stretched over the bar, keeps the text until setStatusText changes it; a
    // temporary message of the status bar would be replaced by the next status tip.
    m_statusText = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_statusText, 1);
}

QString TMainWindow::statusText() const {
    return m_statusText->text();
}

void TMainWindow::setStatusText(const std::string& text) {
    m_statusText->setText(toQt(text));
}

void TMainWindow::FormCreate(const std::string& listedDir, StartListing* early) {
    startMainWindow(parts(), listedDir, early);
}

// The scope guard runs fitIntoScreens also when readMainSettings throws, before the error goes on
// to the caller.
void TMainWindow::LoadMainSettings() {
    SettingsTarget target(*this);
    // Bounds read before a faulty line count as well.
    const auto fit = qScopeGuard([this] { fitIntoScreens(); });
    readMainSettings(*m_services.files, m_state.SettingsPath, target);
}

MainSettings TMainWindow::currentSettings() const {
    MainSettings settings;
    settings.listedDir = m_state.IndexDir;
    settings.lastExportDir = m_state.LastExportDir;
    // Taken from the window as it stands: m_outerSize holds what setOuterSize last asked for and
    // does not follow a resize by the user. The frame's bounds are what the setters of
    // SettingsTarget expect back.
    const QRect bounds = frameGeometry();
    settings.left = bounds.x();
    settings.top = bounds.y();
    settings.height = bounds.height();
    settings.width = bounds.width();
    // The array starts at 0 and the stored columns at 1: column 1 goes to index 0, and column 0 is
    // not stored.
    for (int column = 1; column <= MainSettings::kStoredColumns; ++column) {
        settings.columnWidths[static_cast<std::size_t>(column - 1)] = m_grid.columnWidth(column);
    }
    return settings;
}

void TMainWindow::SaveMainSettings() {
    makeSettingsFolderFor(*m_services.files, m_state.SettingsPath, m_services.settingsFolder);
    writeMainSettings(*m_services.files, m_state.SettingsPath, currentSettings());
}

void TMainWindow::reload(const std::string& dir) {
    reloadList(parts(), dir);
}

void TMainWindow::showError(const std::string& message) {
    messageBoxes().showError(this, toQt(message));
}

// Measures the viewport, which leaves out the view's frame and scroll bars. The result holds for
// the widths and scroll position at the moment of the call, so it is worked out again after the
// settings are loaded, after the first layout and on a resize.
void TMainWindow::ColWidthAdjustment() {
    const int spare = fillerWidth(m_grid.columnWidths(), StringGrid1->leftColumnInView(),
                                  StringGrid1->viewport()->width());
    m_grid.setColumnWidth(column::Filler, spare);
}

void TMainWindow::repaintGrid() {
    StringGrid1->repaintAll();
}

// A cancel leaves PickedDir empty and so clears the status line as well.
void TMainWindow::PickDirectory() {
    m_state.PickedDir = fromQt(folderChooser().execute(this));
    setStatusText(m_state.PickedDir);
}

void TMainWindow::setPickerInitialDir(const std::string& dir) {
    folderChooser().setInitialDir(toQt(dir));
}

// Asks for a directory only; unlike FileOpenExecute it lists and saves nothing.
void TMainWindow::ActionDirOpenExecute() {
    guarded(messageBoxes(), this, [this] { PickDirectory(); });
}

void TMainWindow::FileOpenExecute() {
    guarded(messageBoxes(), this, [this] { openIndexDirectory(parts()); });
}

void TMainWindow::ActionExportExecute() {
    guarded(messageBoxes(), this, [this] {
        // Made for this one export; its input blocker, if still set, goes with it even when
        // runExport throws.
        MainWindowExport windows(*this, *ExportDlg);
        const DiskServices services{*m_services.search, *m_services.files,
                                    *m_services.segmentCollator};
        const std::string passedOver =
            runExport(m_grid, m_state.LastExportDir, services, windows).errorText();
        if (!passedOver.empty()) showError(passedOver);
    });
}

void TMainWindow::Delete() {
    // Declared outside the block, so the text outlives windows, which is destroyed before the
    // error box opens.
    std::string failed;
    {
        // Its busy cursor ends before any box.
        MainWindowDeletion windows(*this);
        failed = deleteMarkedRecordings(m_grid, m_state.IndexDir, *m_services.search,
                                        *m_services.files, windows)
                     .errorText();
    }
    if (!failed.empty()) showError(failed);
}

void TMainWindow::ActionDeleteExecute() {
    guarded(messageBoxes(), this, [this] { Delete(); });
}

void TMainWindow::ActionEncodeExecute() {
    guarded(messageBoxes(), this, [this] {
        MainWindowEncoding windows(*this, *EncOptionDlg);
        BusyProcessRunner runner(*m_services.runner);
        windows.announce(runEncoding(m_grid, windows, runner));
    });
}

void TMainWindow::FormClose() {
    SaveMainSettings();
}

// Serves the window itself and the tool buttons; the list has its own F5 in StringGrid1KeyDown. It
// lists IndexDir again without saving the settings.
void TMainWindow::FormKeyDown(int key) {
    if (key == Qt::Key_F5) reload(m_state.IndexDir);
}

void TMainWindow::FormResize() {
    ColWidthAdjustment();
}

// Presses of other buttons than the left are passed on too, with false, and pressCell decides what
// they do; the repaint follows without asking whether anything changed.
void TMainWindow::StringGrid1MouseDown(Qt::MouseButton button, int column, int row) {
    pressCell(m_grid, column, row, button == Qt::LeftButton, *m_services.collator);
    repaintGrid();
}

void TMainWindow::StringGrid1KeyDown(int key) {
    const int row = StringGrid1->currentGridRow();
    switch (key) {
        case Qt::Key_F1:
            toggleMark(m_grid, row);
            repaintGrid();
            break;
        case Qt::Key_F5:
            reload(m_state.IndexDir);
            break;
        case Qt::Key_F12:
            openDataFile(parts(), row, m_services.openWithDesktop);
            break;
        default:
            break;
    }
}

// Bounds saved on a screen that is gone, or at another scale, would leave the window partly out
// of reach; bounds that fit stay exactly as saved.
void TMainWindow::fitIntoScreens() {
    const QRect saved(pos(), m_outerSize);
    const QRect fitted = fittedToScreens(saved);
    if (fitted == saved) return;
    move(fitted.topLeft());
    setOuterSize(fitted.width(), fitted.height());
}

// Keeps the wanted outer size for correctForFrame and resizes the inner window by what the frame
// leaves. Before a frame exists the difference is 0 and 765 by 319 is set as it is; with a frame
// adding 2 to the width and 30 to the height, the inner size becomes 763 by 289.
void TMainWindow::setOuterSize(int width, int height) {
    m_outerSize = QSize(width, height);
    resize(m_outerSize - (frameGeometry().size() - size()));
}

// The stored bounds are the outer ones, but a window manager tells the frame's size only once it
// has framed the shown window, which it reports as a move; until then the frame counts as 0.
// The first time a frame shows, the inner size is corrected once, so that the bounds written at
// close are those read at start.
void TMainWindow::correctForFrame() {
    // Equal sizes mean that no frame has been reported yet; the flag stays clear, so the next move
    // or resize event tries again.
    if (m_frameCorrected || !m_shown || frameGeometry().size() == size()) return;
    // Set before the resize, whose own resize event comes back into this method and has to return
    // at the test above.
    m_frameCorrected = true;
    setOuterSize(m_outerSize.width(), m_outerSize.height());
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later show events, as after hiding, skip the first-time layout work.
    if (m_shown) return;
    m_shown = true;
    // Once the shown window is laid out, the list's width is known: column::Filler gets the
    // spare width measured then, not the one of the window before it was laid out.
    QTimer::singleShot(0, this, [this] {
        correctForFrame();
        guarded(messageBoxes(), this, [this] { ColWidthAdjustment(); });
    });
}

void TMainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    correctForFrame();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // The window closes even when the settings cannot be written: the error has been shown.
    guarded(messageBoxes(), this, [this] { FormClose(); });
    event->accept();
    // Sent after the settings have been written or their error shown, so a receiver finds that
    // work done.
    emit closed();
}

void TMainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys a focused child ignores travel up to here as well. Without this test an F5 on a tool
    // button, already handled in eventFilter, would list the directory twice.
    if (focusWidget() == nullptr || focusWidget() == this) {
        guarded(messageBoxes(), this, [&] { FormKeyDown(event->key()); });
    }
    QMainWindow::keyPressEvent(event);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool onButton = watched == ButtonExport || watched == ButtonDelete || watched == Button1;
    if (onButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter presses a focused button as Space does, as on the desktop's tool bars.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // click() emits clicked and so triggers the button's action; returning true keeps the
            // key from the button and from its parents.
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        // Other keys go on to the button afterwards, so Space still presses it.
        guarded(messageBoxes(), this, [&] { FormKeyDown(key); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    correctForFrame();
    // While there is no list there is no column to fit. The frame correction goes first, as it may
    // change the width again.
    if (StringGrid1) guarded(messageBoxes(), this, [this] { FormResize(); });
}

}  // namespace tolvane
