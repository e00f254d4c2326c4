#pragma once

#include "BandFaders.h"
#include "Communications.h"
#include "Connection.h"
#include "EditRouting.h"
#include "EditorCore.h"
#include "GraphWidget.h"
#include "MainControls.h"
#include "MenuVisibility.h"
#include "ModeCommands.h"
#include "ModelControlContext.h"
#include "Pages.h"
#include "QtUserInterface.h"
#include "SecondaryWindows.h"
#include "SkinGraphPictures.h"
#include "USB_Comm.h"
#include "UndoHistory.h"
#include "WindowInput.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <span>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace orv {

class HidBackend;
class LinkHost;
class QtLinkHost;
struct ParamModel;

// What the window runs on. Only the backend is required; tests hand in a link host on a virtual
// clock, a scripted user interface, a screen height and folders of their own.
struct EditorEnvironment {
    HidBackend* backend = nullptr;
    LinkHost* linkHost = nullptr; // null: the window's own Qt host, in real time
    UserInterface* ui = nullptr;  // null: Qt message boxes and file dialogs
    int screenHeight = -1;        // -1: the height of the screen the window opens on
    QString programFolder;        // empty: the program's own folder
    QString dataFolder;           // empty: the per-user data folder
};

// The folder that holds "mode": the program's folder when "mode" exists there or can be made and the
// program is not the installed one (installedBinFolder), else the per-user data folder: an installed
// program's folder is not the user's to write, even for root. "mode" is created when missing.
QString ChoosePresetBase(const QString& programFolder, const QString& dataFolder,
                         const QString& installedBinFolder = {});

inline constexpr const char* kSaveOnExitQuestion = "退出MV520应用程序前，是否需要保存当前预置或设备配置？";
inline constexpr const char* kStoppingText = "正在停止通信进程，请点击下面的确认，软件会自动关闭。";

// frmEQ, the main editor window: the only window at start, and the program ends when it closes. It
// keeps the handler names as thin entry points; the work happens in its collaborators: the pages,
// the edit routing, the connection (with the timers and what the link tells the window), the mode
// commands and the keyboard, mouse and window handling.
class frmEQ : public QWidget, public EditorWindow, private UndoHost, private WindowFrame {
public:
    explicit frmEQ(EditorEnvironment env);
    ~frmEQ() override;

    // Start-up and shut-down.
    void Form_Activate();
    // The close request; true when the window may unload now.
    bool Form_QueryUnload();
    void cmdExit_Click();
    // The close timer: a close held back by a running reply wait goes on.
    void Timer5_Timer();

    // Pages.
    void cmdPage_Click(int index);
    void cmdPage_Init0() override;
    void ChangePage();
    void StartPageInit();
    void RefreshPage() override;
    void Command3_Click(int index);
    void cmdRecordPage_Click();

    // Edits.
    void MyScrollBar_Scroll(int index);
    void MyComboBox_ItemSelected(int index, int item);
    void MyBTN_Click(int index);
    void MyMute_Click(int index);
    void SingleMute_Click(int index);
    void OptionFBX_Click(int index);
    void OptionFBX2_Click(int index);
    void OptionInput_Click(int index);
    void cmdByPass_Click();
    void MBtnFlag2_Click();

    // Connection.
    void cmdConnectStatus_Click();
    void Command1_Click();
    void cmdConMode_Click();
    void cmdOfflineMode_Click();
    void USB_Comm_DataArrival(std::span<const std::uint8_t> data);

    // Modes and presets.
    void cmdLoad_Click();
    void cmdModeLoad_Click(int index);
    void cmdSaveDevice_Click();
    void cmdModeSave_Click(int index);
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdBassMode_Click(int index);
    void cmdBassAutoControl_Click();
    void cmdBassAutoControl2_Click(int index);
    void cmdModeCopy_Click();
    void cmdReset_Click();
    void cmdUndo_Click();
    void cmdRedo_Click();
    void CmdAbout_Click();

    // Keyboard, mouse and window.
    void Form_KeyPress(int character);
    void Picture1_KeyDown(int keyCode);
    void Picture1_KeyUp(int keyCode);
    void Picture1_Wheel(const QWheelEvent& event);
    void tmrLongPress_Timer();
    void Timer7_Timer();
    void Picture2_MouseDown(Qt::MouseButton button);
    void Form_MouseDown(Qt::MouseButton button);
    void tmrMoveWindow_Timer();
    void cmdMinForm_Click();

    // EditorWindow.
    void ApplyDeviceModel(bool reduced) override;
    void SetMainWindowEnabled(bool enabled) override;
    void SetCaption(const std::string& caption) override;

    // The secondary windows.
    void cmdOption_Click();
    void cmdSetupPassword_Click();
    void OpenEffectWindow() override;
    void OpenRecordingWindow() override;
    void CloseRecordingWindow() override;
    void ReloadDeviceControl() override;

    // The menus, by the names of their handlers.
    struct Menus {
        QMenuBar* bar = nullptr;
        QAction* cmdOpen = nullptr;
        QAction* cmdSave = nullptr;
        QAction* cmdExit = nullptr;
        QAction* cmdOption = nullptr;
        QAction* cmdSetupPassword = nullptr;
        QAction* cmdConMode = nullptr;
        QAction* cmdOfflineMode = nullptr;
        QAction* CmdAbout = nullptr;
    };
    const Menus& MenuItems() const { return menus_; }
    // The pop-up menus of cmdLoad and cmdSaveDevice, opened at the pointer.
    struct PopupMenus {
        QMenu* recall = nullptr; // "调用菜单"
        QMenu* store = nullptr;  // "保存菜单"
        std::array<QAction*, kPresetCount> cmdModeLoad{};
        std::array<QAction*, kUserPresetCount> cmdModeSave{};
    };
    const PopupMenus& Popups() const { return popups_; }

    // The parts, for the windows and commands built on this one, and for tests.
    ParamModel& Model() { return *model_; }
    Communications& Link() { return link_; }
    USB_Comm& Usb() { return usb_; }
    UndoHistory& Undo() { return undo_; }
    MenuVisibility& Visibility() { return visibility_; }
    MainControls& Controls() { return controls_; }
    GraphWidget& Graph() { return graph_; }
    Connection& ConnectionPart() { return connection_; }
    Pages& PagesPart() { return pages_; }
    WindowInput& Input() { return input_; }
    SecondaryWindows& SecondaryPart() { return secondary_; }
    // The "mode" folder: the dialogs open there and the save dialog writes there.
    QString PresetFolder() const;
    bool Activated() const { return activated_; }
    bool Unloaded() const { return unloaded_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    void LayOutBands();
    void ArrangeForAssistiveTechnology();
    void BuildMenus();
    void ConnectHandlers();
    // UndoHost.
    void RestartMoveTimeout() override;
    // The mode commands, the pop-up menus, the shortcuts and tooltips, and the keyboard and mouse.
    void WireModesAndInput();
    void BuildPopupMenus();
    void BindShortcuts();
    // WindowFrame.
    QRect FrameOnScreen() const override;
    QPoint PointerOnScreen() const override;
    void ShowResizePointer(bool shown) override;
    void StartMove() override;
    void StartResizeFromBottom() override;
    void Minimize() override;

    EditorEnvironment env_;
    std::unique_ptr<ParamModel> model_;
    MenuVisibility visibility_;
    QtUserInterface qtUi_;
    UserInterface& ui_;
    USB_Comm usb_;
    std::unique_ptr<QtLinkHost> ownHost_;
    LinkHost& host_;
    MainControls controls_;
    EditorCore core_;
    Connection connection_;
    Communications link_;
    ModelControlContext context_;
    UndoHistory undo_;
    BandFaders faders_;
    SkinGraphPictures pictures_;
    GraphWidget graph_;
    Pages pages_;
    EditRouting routing_;
    ModeCommands modes_;
    WindowInput input_;
    // Last: its windows go first, while the model and the link they use still exist.
    SecondaryWindows secondary_;

    Menus menus_;
    PopupMenus popups_;
    QLabel* captionLabel_ = nullptr;
    QString presetBase_;
    bool activated_ = false;
    bool closeRequested_ = false;
    bool unloadApproved_ = false;
    bool unloaded_ = false;
};

} // namespace orv
