/*
 * Builds and runs the editor's main window. The constructor sets up the model, the device link and
 * the helper objects that handle pages, edits, modes, input, the connection and the secondary
 * windows. Form_Load then lays out the controls, menus and bands and wires their signals, and most
 * handlers forward to one of those helpers. Activation starts the page initialisation once.
 * Closing goes through Form_QueryUnload, which can hold the close back while a reply wait is still
 * running and leave Timer5 to finish it later.
 */
#include "frmEQ.h"

#include "C_ProgressBar.h"
#include "ControlAccessibility.h"
#include "ControlBinding.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "MenuCatalogue.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "QtLinkHost.h"
#include "SkinPanel.h"
#include "frmExitSave.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace orv {

namespace {

// The window's left edge: 1000 twips.
constexpr int kLeftEdge = 67;
constexpr QSize kProgressBarSize(420, 20);

// An empty given folder falls back to the executable's folder.
QString ProgramFolder(const QString& given) {
    return given.isEmpty() ? QCoreApplication::applicationDirPath() : given;
}

// An empty given folder falls back to Qt's writable per-application data location.
QString DataFolder(const QString& given) {
    return given.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : given;
}

} // namespace

// Returns the base folder for presets. That is the program folder when it is not the install bin
// folder and holds, or can be given, a writable mode subfolder. Otherwise it is the data folder,
// whose mode subfolder is made along with any missing parents.
QString ChoosePresetBase(const QString& programFolder, const QString& dataFolder, const QString& installedBinFolder) {
    // An installed program's folder belongs to the system, whoever runs it (root could write there).
    const bool installed = !installedBinFolder.isEmpty() && !programFolder.isEmpty() &&
                           QFileInfo(programFolder).canonicalFilePath() == QFileInfo(installedBinFolder).canonicalFilePath();
    if (!installed && !programFolder.isEmpty() && QFileInfo(programFolder).isDir()) {
        const QString mode = programFolder + QStringLiteral("/mode");
        // mkdir makes only the last level; if it fails, the writability check below catches it.
        if (!QFileInfo::exists(mode)) QDir().mkdir(mode);
        const QFileInfo info(mode);
        if (info.isDir() && info.isWritable()) return programFolder;
    }
    QDir().mkpath(dataFolder + QStringLiteral("/mode"));
    return dataFolder;
}

// ui_ and host_ use the environment's interface and link host when given, else the window's own Qt
// interface and a QtLinkHost it creates; core_ bundles the references that the helper objects
// below receive.
frmEQ::frmEQ(EditorEnvironment env)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      env_(std::move(env)),
      model_(std::make_unique<ParamModel>()),
      ui_(env_.ui ? *env_.ui : static_cast<UserInterface&>(qtUi_)),
      usb_(*env_.backend),
      ownHost_(env_.linkHost ? nullptr : std::make_unique<QtLinkHost>()),
      host_(env_.linkHost ? *env_.linkHost : static_cast<LinkHost&>(*ownHost_)),
      core_{*model_, visibility_, link_, undo_, ui_, controls_, graph_},
      connection_(core_, *this),
      link_(*model_, visibility_, usb_, host_, ui_, connection_),
      context_(*model_, &visibility_, &link_.Closing),
      undo_(*model_, link_, *this),
      faders_(controls_, undo_, *this),
      graph_(*model_, &visibility_, link_, pictures_, &faders_, this),
      pages_(core_, *this),
      routing_(core_, *this),
      modes_(core_, *this),
      input_(core_, *this, connection_.tmrLongPress, connection_.Timer7),
      secondary_(core_, *this) {
    setObjectName(QStringLiteral("frmEQ"));
    InstallControlAccessibility(); // before anything asks what this window is
    // Dialogs fall back to this window as owner when no window is active.
    qtUi_.SetParent(this);
    // Bytes from the transport reach the connection helper through USB_Comm_DataArrival.
    usb_.DataArrival = [this](std::span<const std::uint8_t> bytes) { USB_Comm_DataArrival(bytes); };
    connection_.AttachTransport(&usb_);
    // Only a host this window made is attached here and has its timers handed to the connection;
    // an injected host is left as given.
    if (ownHost_) {
        ownHost_->Attach(&link_, &usb_);
        connection_.AttachHostTimers(&ownHost_->BaseTimer(), &ownHost_->ReplyTimer());
    }
    QObject::connect(&connection_.Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
    Form_Load();
    // tmrCommBaseTicks runs from the window's creation: the link ticks once the window handles events.
    if (ownHost_) ownHost_->Start();
}

frmEQ::~frmEQ() {
    if (ownHost_) ownHost_->Stop();
    // The controls read the window's context until they go: they go first.
    for (SkinPanel*& panel : controls_.areas) {
        delete panel;
        // Nulling the entry leaves no dangling pointer in controls_.areas for anything that runs
        // later in destruction.
        panel = nullptr;
    }
}

void frmEQ::Form_Load() {
    // Geometry: 980 wide, half of the screen's height beyond 520 added to 520.
    const int screenHeight =
        env_.screenHeight > 0 ? env_.screenHeight : (screen() ? screen()->geometry().height() : WindowGeometry::kMinHeight);
    // The top edge centres the window vertically and never goes above 0: a 1080-pixel screen and
    // an 800-pixel window give 140.
    const int height = WindowGeometry::WindowHeightFor(screenHeight);
    setMinimumSize(WindowGeometry::kWidth, WindowGeometry::kMinHeight);
    setGeometry(kLeftEdge, std::max(0, (screenHeight - height) / 2), WindowGeometry::kWidth, height);

    presetBase_ = ChoosePresetBase(ProgramFolder(env_.programFolder), DataFolder(env_.dataFolder),
                                   QStringLiteral(ORVANTA_INSTALL_BINDIR));

    // Controls and bands, laid out in 96-DPI pixels; Qt's own scaling keeps them so on any display.
    setFont(EditorUiFont());
    BuildMainControls(*this, controls_, context_);
    // The progress bar is a hidden child of the graph, which LayOutBands centres over it.
    controls_.C_ProgressBar1 = new C_ProgressBar(&graph_);
    controls_.C_ProgressBar1->setObjectName(QStringLiteral("C_ProgressBar1"));
    controls_.C_ProgressBar1->resize(kProgressBarSize);
    controls_.C_ProgressBar1->hide();
    BuildMenus();
    // The menus come before LayOutBands, which sizes the menu bar and the caption label.
    LayOutBands();
    ArrangeForAssistiveTechnology();

    InitParamTable(*model_);
    // Any binding problems are reported together in one message, one per line, and loading carries
    // on.
    const QStringList problems = BindWindowControls(*this);
    if (!problems.isEmpty())
        ui_.Tell((QStringLiteral("控件的绑定标签有误：\n") + problems.join(QLatin1Char('\n'))).toStdString());
    BuildMenuCatalogue();

    model_->CurrentPage = 0;
    model_->PendingSendBand = 255;
    // The undo history starts empty once the parameter table and the start page are set.
    undo_.ClearHistory();

    connection_.StartLoadTimers();
    SetCaption(kCaptionOffline);
    ConnectHandlers();
    WireModesAndInput();
}

void frmEQ::BuildMenus() {
    auto* bar = new QMenuBar(controls_.Area(Area::MenuRow));
    bar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the frameless window instead of a platform's global menu bar.
    bar->setNativeMenuBar(false);
    bar->setStyleSheet(QStringLiteral("QMenuBar { background: transparent; color: #d8dce2; }"
                                      "QMenuBar::item { background: transparent; padding: 1px 10px; }"
                                      "QMenuBar::item:selected { background: #34393f; }"
                                      "QMenuBar::item:disabled { color: #646a72; }"));
    menus_.bar = bar;
    QMenu* file = bar->addMenu(QStringLiteral("文件"));
    menus_.cmdOpen = file->addAction(QStringLiteral("打开预置文件"));
    menus_.cmdSave = file->addAction(QStringLiteral("保存预置文件"));
    menus_.cmdExit = file->addAction(QStringLiteral("退出"));
    QMenu* device = bar->addMenu(QStringLiteral("设备"));
    menus_.cmdOption = device->addAction(QStringLiteral("设备选项"));
    menus_.cmdSetupPassword = device->addAction(QStringLiteral("设置安装者密码"));
    device->addSeparator();
    menus_.cmdConMode = device->addAction(QStringLiteral("联机模式"));
    menus_.cmdOfflineMode = device->addAction(QStringLiteral("脱机模式"));
    menus_.cmdConMode->setCheckable(true);
    menus_.cmdOfflineMode->setCheckable(true);
    menus_.cmdConMode->setChecked(true);
    menus_.CmdAbout = bar->addAction(QStringLiteral("关于"));
    // The connection helper receives both mode items, with cmdConMode checked at the start.
    connection_.SetMenuItems(menus_.cmdConMode, menus_.cmdOfflineMode);

    captionLabel_ = new QLabel(controls_.Area(Area::MenuRow));
    captionLabel_->setObjectName(QStringLiteral("Caption"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    captionLabel_->setStyleSheet(QStringLiteral("color: #aeb4bc;"));
}

// The bands as assistive technology lists them, top to bottom (the order of the window's children),
// and each page panel with its page's name.
void frmEQ::ArrangeForAssistiveTechnology() {
    // raise moves a widget to the end of its parent's child list, so raising in this order leaves
    // these siblings as menu row, top strip, page row, the eight page panels, graph and bottom
    // strip.
    for (Area a : {Area::MenuRow, Area::TopStrip, Area::PageRow}) controls_.Area(a)->raise();
    for (int page = 0; page < 8; ++page) controls_.PictureMode(page)->raise();
    graph_.raise();
    controls_.Area(Area::BottomStrip)->raise();
    // Each page panel takes the accessible name of the page button with the same index.
    for (int page = 0; page < 8; ++page)
        controls_.PictureMode(page)->setAccessibleName(controls_.cmdPage[static_cast<std::size_t>(page)]->AccessibleName());
}

// Tab and Shift+Tab go through the controls of the page shown in reading order: the top strip, the
// page buttons, the page, the graph, the strip under it. The window keeps this order itself: Qt's
// chain follows the order the widgets were made in, and the graph is made before the controls.
bool frmEQ::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> order = controls_.TabOrder(&graph_);
    const auto n = static_cast<int>(order.size());
    // The control the focus is in (a fader's entry box counts as its fader).
    int at = next ? -1 : n;
    // Walks up from the focus widget through its parents until one is in the order, so a fader's
    // entry box finds its fader. The position starts outside the list, so when nothing is found
    // the first step lands on the first or the last control.
    for (QWidget* f = focusWidget(); f && f != this && at == (next ? -1 : n); f = f->parentWidget()) {
        const auto it = std::find(order.begin(), order.end(), f);
        if (it != order.end()) at = static_cast<int>(it - order.begin());
    }
    for (int k = 0; k < n; ++k) {
        // Steps with wraparound: with 5 controls, forward from 4 gives 0 and back from 0 gives 4.
        at = (at + (next ? 1 : -1) + n) % n;
        QWidget* w = order[static_cast<std::size_t>(at)];
        // Hidden, disabled and non-tabbable controls are skipped; after n tries with none found,
        // false is returned and the focus is not moved.
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void frmEQ::LayOutBands() {
    const QSize client = size();
    for (int a = 0; a < kAreaCount; ++a) controls_.areas[static_cast<std::size_t>(a)]->setGeometry(AreaRect(static_cast<Area>(a), client));
    graph_.setGeometry(GraphRect(client));
    // A right-anchored control keeps its distance from the right edge: at width 980, a distance of
    // 60 puts it at x 920.
    for (auto [control, fromRight] : controls_.rightAnchored) control->move(client.width() - fromRight, control->y());
    const QSize bar = kProgressBarSize;
    // Centres the bar in the graph: a graph 900 pixels wide puts it at x 240.
    controls_.C_ProgressBar1->move((graph_.width() - bar.width()) / 2, (graph_.height() - bar.height()) / 2);
    // Polishing first applies the style sheet, so the size hint includes its padding.
    menus_.bar->ensurePolished();
    const int menuWidth = menus_.bar->sizeHint().width();
    menus_.bar->setGeometry(0, 0, menuWidth, WindowGeometry::kMenuRowHeight);
    // The caption stands in the middle of the row, clear of the menus and of cmdMinForm.
    const int side = std::max(menuWidth, 40) + 8;
    // With menus 200 wide, side is 208, and a window 980 wide leaves 564 for the caption; in
    // narrower windows the width clamps at 0.
    captionLabel_->setGeometry(side, 0, std::max(0, client.width() - 2 * side), WindowGeometry::kMenuRowHeight);
}

void frmEQ::ConnectHandlers() {
    MainControls& c = controls_;
    // The connections take this window as context, so they end when it is destroyed; each lambda
    // captures its index by value.
    auto onClick = [this](MBtnFlag* b, auto handler) { QObject::connect(b, &MBtnFlag::Click, this, handler); };
    for (int i = 0; i < kMainSliderCount; ++i)
        QObject::connect(c.MyScrollBar[static_cast<std::size_t>(i)], &MScrollBar::Scroll, this, [this, i] { MyScrollBar_Scroll(i); });
    for (int i = 0; i < kMainSelectorCount; ++i)
        QObject::connect(c.MyComboBox[static_cast<std::size_t>(i)], &MComboBox::ItemSelected, this,
                         [this, i](int item) { MyComboBox_ItemSelected(i, item); });
    for (int i = 0; i < kMainFlagButtonCount; ++i) onClick(c.MyBTN[static_cast<std::size_t>(i)], [this, i] { MyBTN_Click(i); });
    for (int i = 0; i < kMainMuteCount; ++i) onClick(c.MyMute[static_cast<std::size_t>(i)], [this, i] { MyMute_Click(i); });
    for (int i = 0; i < 3; ++i) {
        onClick(c.SingleMute[static_cast<std::size_t>(i)], [this, i] { SingleMute_Click(i); });
        onClick(c.OptionInput[static_cast<std::size_t>(i)], [this, i] { OptionInput_Click(i); });
        onClick(c.Command3[static_cast<std::size_t>(i)], [this, i] { Command3_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        onClick(c.OptionFBX[static_cast<std::size_t>(i)], [this, i] { OptionFBX_Click(i); });
        onClick(c.OptionFBX2[static_cast<std::size_t>(i)], [this, i] { OptionFBX2_Click(i); });
    }
    for (int i = 0; i < 8; ++i) onClick(c.cmdPage[static_cast<std::size_t>(i)], [this, i] { cmdPage_Click(i); });
    onClick(c.cmdByPass, [this] { cmdByPass_Click(); });
    onClick(c.MBtnFlag2, [this] { MBtnFlag2_Click(); });
    onClick(c.cmdRecordPage, [this] { cmdRecordPage_Click(); });
    onClick(c.cmdConnectStatus, [this] { cmdConnectStatus_Click(); });
    QObject::connect(c.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    QObject::connect(menus_.cmdExit, &QAction::triggered, this, [this] { cmdExit_Click(); });
    QObject::connect(menus_.cmdOption, &QAction::triggered, this, [this] { cmdOption_Click(); });
    QObject::connect(menus_.cmdSetupPassword, &QAction::triggered, this, [this] { cmdSetupPassword_Click(); });
    QObject::connect(menus_.cmdConMode, &QAction::triggered, this, [this] { cmdConMode_Click(); });
    QObject::connect(menus_.cmdOfflineMode, &QAction::triggered, this, [this] { cmdOfflineMode_Click(); });
}

void frmEQ::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Form_Activate();
}

void frmEQ::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmEQ::Form_Activate() {
    // activated_ lets only the first show or activation start the page initialisation; Form_Unload
    // clears it.
    if (activated_) return;
    activated_ = true;
    StartPageInit();
}

void frmEQ::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayOutBands();
}

void frmEQ::closeEvent(QCloseEvent* e) {
    // A close request asks once; a close held back by a reply wait comes again from Timer5.
    if (!unloadApproved_ && !closeRequested_) unloadApproved_ = Form_QueryUnload();
    // A refused close stays refused until Timer5 approves it, because closeRequested_ stops later
    // requests from asking again.
    if (!unloadApproved_) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

bool frmEQ::Form_QueryUnload() {
    closeRequested_ = true;
    // The question only offers saving: whatever the answer, closing goes on.
    if (ui_.Ask(kSaveOnExitQuestion)) {
        frmExitSave dialog(*model_, link_, ui_, PresetFolder().toStdString(), this);
        dialog.exec();
    }
    link_.Closing = true;
    // Pending events run with Closing already set, before the timers stop.
    QCoreApplication::processEvents();
    connection_.StopTimersForClose();
    if (link_.Waiting) {
        // A reply wait is still on the stack: it leaves at its next turn, and the window goes later.
        ui_.Tell(kStoppingText, MessageIcon::Warning);
        // Timer5 later approves the close and calls close() again.
        connection_.Timer5.start();
        return false;
    }
    return true;
}

void frmEQ::Timer5_Timer() {
    connection_.Timer5.stop();
    unloadApproved_ = true;
    // With unloadApproved_ set, closeEvent goes straight to Form_Unload.
    close();
}

void frmEQ::cmdExit_Click() { close(); }

void frmEQ::Form_Unload() {
    // The secondary windows close first and the graph then releases its surfaces; the transport
    // closes only after the host and the timers have stopped.
    secondary_.CloseAll();
    graph_.ReleaseGraphSurfaces();
    activated_ = false;
    unloaded_ = true;
    if (ownHost_) ownHost_->Stop();
    connection_.Timer1.stop();
    connection_.tmrMoveWindow.stop();
    usb_.Close();
}

// Qualified so that the free function of that name is called, not this member.
QString frmEQ::PresetFolder() const { return QString::fromStdString(orv::PresetFolder(presetBase_.toStdString())); }

// Pages.
void frmEQ::cmdPage_Click(int index) { pages_.cmdPage_Click(index); }
void frmEQ::cmdPage_Init0() { pages_.cmdPage_Init0(); }
void frmEQ::ChangePage() { pages_.ChangePage(); }
void frmEQ::StartPageInit() { pages_.StartPageInit(); }
void frmEQ::RefreshPage() { pages_.RefreshPage(); }
void frmEQ::Command3_Click(int index) { pages_.Command3_Click(index); }
void frmEQ::ApplyDeviceModel(bool reduced) { pages_.ApplyDeviceModel(reduced); }
// The record-page button opens the recording window through frmEQ's own forwarder.
void frmEQ::cmdRecordPage_Click() { OpenRecordingWindow(); }

// Edits.
void frmEQ::MyScrollBar_Scroll(int index) { routing_.MyScrollBar_Scroll(index); }
// Each forwarder passes the index or item unchanged to the helper that owns that group of
// handlers.
void frmEQ::MyComboBox_ItemSelected(int index, int item) { routing_.MyComboBox_ItemSelected(index, item); }
void frmEQ::MyBTN_Click(int index) { routing_.MyBTN_Click(index); }
void frmEQ::MyMute_Click(int index) { routing_.MyMute_Click(index); }
void frmEQ::SingleMute_Click(int index) { routing_.SingleMute_Click(index); }
void frmEQ::OptionFBX_Click(int index) { routing_.OptionFBX_Click(index); }
void frmEQ::OptionFBX2_Click(int index) { routing_.OptionFBX2_Click(index); }
void frmEQ::OptionInput_Click(int index) { routing_.OptionInput_Click(index); }
void frmEQ::cmdByPass_Click() { routing_.cmdByPass_Click(); }
void frmEQ::MBtnFlag2_Click() { routing_.MBtnFlag2_Click(); }

// Secondary windows.
void frmEQ::cmdOption_Click() { secondary_.cmdOption_Click(); }
void frmEQ::cmdSetupPassword_Click() { secondary_.cmdSetupPassword_Click(); }
void frmEQ::OpenEffectWindow() { secondary_.OpenEffectWindow(); }
void frmEQ::OpenRecordingWindow() { secondary_.OpenRecordingWindow(); }
void frmEQ::CloseRecordingWindow() { secondary_.CloseRecordingWindow(); }
void frmEQ::ReloadDeviceControl() { secondary_.ReloadDeviceControl(); }

// Connection.
void frmEQ::cmdConnectStatus_Click() { connection_.cmdConnectStatus_Click(); }
void frmEQ::Command1_Click() { connection_.Command1_Click(); }
void frmEQ::cmdConMode_Click() { connection_.cmdConMode_Click(); }
void frmEQ::cmdOfflineMode_Click() { connection_.cmdOfflineMode_Click(); }
void frmEQ::USB_Comm_DataArrival(std::span<const std::uint8_t> data) { connection_.USB_Comm_DataArrival(data); }

// Enabling or disabling the window widget does the same to all of its child controls.
void frmEQ::SetMainWindowEnabled(bool enabled) { setEnabled(enabled); }

void frmEQ::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    setWindowTitle(text);
    // The caption shows both as the window title and in the label in the menu row, because the
    // frameless window has no title bar of its own.
    captionLabel_->setText(text);
}

// Restarts tmrMoveTimeout from its full interval.
void frmEQ::RestartMoveTimeout() { connection_.tmrMoveTimeout.start(); }

} // namespace orv
