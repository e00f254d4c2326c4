// frmEQ's mode commands and its keyboard, mouse and window handling: the entry points, the pop-up
// menus, the shortcuts and tooltips, and the events that reach them. The work is in ModeCommands and
// WindowInput.
#include "frmEQ.h"

#include "MBtnFlag.h"
#include "SkinPanel.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QWindow>

namespace orv {

namespace {

// The recall menu lists every name here in order, and the store menu takes the names from
// kFirstUserPreset on, so the user presets must be the tail of this table and kFirstUserPreset +
// kUserPresetCount must not pass kPresetCount.
constexpr const char* kPresetNames[kPresetCount] = {"POP", "PRO", "STE", "P01", "P02", "P03", "P04", "P05", "P06", "P07"};

// What each mode and command button does, as its tooltip says it.
struct Tip {
    // A pointer to a member lets one table name each button field of MainControls; SetTips applies
    // it to the instance it is given.
    MBtnFlag* MainControls::*button;
    const char* text;
};
// Only single buttons are listed; the two-button arrays cmdBassMode and cmdBassAutoControl2 get
// their tips by index in SetTips.
constexpr Tip kButtonTips[] = {
    {&MainControls::cmdLoad, "调用设备预置"},
    {&MainControls::cmdSaveDevice, "将设备的当前设置保存到用户预置"},
    {&MainControls::cmdPreShow, "当前使用的设备预置"},
    {&MainControls::cmdModeCopy, "将当前模式的设置复制到另一模式"},
    {&MainControls::cmdReset, "将本页的均衡器恢复为默认值"},
    {&MainControls::cmdByPass, "旁通本页的均衡器"},
    {&MainControls::cmdUndo, "撤销 (Ctrl+Z)"},
    {&MainControls::cmdRedo, "重做 (Ctrl+Y)"},
    {&MainControls::cmdBassAutoControl, "由设备自动切换演唱与劲舞模式：左为关，右为开"},
    {&MainControls::cmdMinForm, "最小化"},
};

void SetTips(MainControls& c) {
    // The texts are UTF-8 literals, so they are read with fromUtf8 rather than as Latin-1.
    for (const Tip& t : kButtonTips) (c.*t.button)->setToolTip(QString::fromUtf8(t.text));
    c.cmdBassMode[0]->setToolTip(QStringLiteral("演唱模式"));
    c.cmdBassMode[1]->setToolTip(QStringLiteral("劲舞模式"));
    c.cmdBassAutoControl2[0]->setToolTip(QStringLiteral("手动切换演唱与劲舞模式"));
    c.cmdBassAutoControl2[1]->setToolTip(QStringLiteral("由设备自动切换演唱与劲舞模式"));
}

} // namespace

// BindShortcuts and the three menu connections below dereference menus_, so BuildMenus must have
// run before this.
void frmEQ::WireModesAndInput() {
    MainControls& c = controls_;
    BuildPopupMenus();
    BindShortcuts();
    SetTips(c);

    // Passing this as the context object makes Qt drop each connection when the window is
    // destroyed; handler can be any callable.
    auto onClick = [this](MBtnFlag* b, auto handler) { QObject::connect(b, &MBtnFlag::Click, this, handler); };
    onClick(c.cmdLoad, [this] { cmdLoad_Click(); });
    onClick(c.cmdSaveDevice, [this] { cmdSaveDevice_Click(); });
    onClick(c.cmdModeCopy, [this] { cmdModeCopy_Click(); });
    onClick(c.cmdReset, [this] { cmdReset_Click(); });
    onClick(c.cmdUndo, [this] { cmdUndo_Click(); });
    onClick(c.cmdRedo, [this] { cmdRedo_Click(); });
    onClick(c.cmdBassAutoControl, [this] { cmdBassAutoControl_Click(); });
    onClick(c.cmdMinForm, [this] { cmdMinForm_Click(); });
    // Index 0 is singing mode or manual switching, 1 is dancing mode or automatic switching, as
    // the tooltips say; i is captured by value so each lambda keeps its own index.
    for (int i = 0; i < 2; ++i) {
        onClick(c.cmdBassMode[static_cast<std::size_t>(i)], [this, i] { cmdBassMode_Click(i); });
        onClick(c.cmdBassAutoControl2[static_cast<std::size_t>(i)], [this, i] { cmdBassAutoControl2_Click(i); });
    }
    QObject::connect(menus_.cmdOpen, &QAction::triggered, this, [this] { cmdOpen_Click(); });
    QObject::connect(menus_.cmdSave, &QAction::triggered, this, [this] { cmdSave_Click(); });
    QObject::connect(menus_.CmdAbout, &QAction::triggered, this, [this] { CmdAbout_Click(); });

    // The timers belong to connection_; their timeouts come here and go on to input_.
    QObject::connect(&connection_.tmrLongPress, &QTimer::timeout, this, [this] { tmrLongPress_Timer(); });
    QObject::connect(&connection_.Timer7, &QTimer::timeout, this, [this] { Timer7_Timer(); });
    QObject::connect(&connection_.tmrMoveWindow, &QTimer::timeout, this, [this] { tmrMoveWindow_Timer(); });

    // The graph takes the arrow keys once clicked, and at start, as the one control that wants keys.
    graph_.setFocusPolicy(Qt::StrongFocus);
    // From here on, the graph's key presses and releases, focus loss and wheel pass through
    // eventFilter first.
    graph_.installEventFilter(this);
    // The top strip and the caption's row move the window. A press on the background of the other
    // bands comes on to the window itself (Form_MouseDown).
    c.Area(Area::MenuRow)->installEventFilter(this);
    // A press on either area is consumed in eventFilter and becomes Picture2_MouseDown.
    c.Area(Area::TopStrip)->installEventFilter(this);
    // The bottom strip's background near the edge resizes the window; its buttons never do.
    for (QWidget* w : c.Area(Area::BottomStrip)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setCursor(Qt::ArrowCursor);
}

void frmEQ::BuildPopupMenus() {
    // Both menus are children of the window, so Qt deletes them with it; popups_ only keeps the
    // pointers.
    popups_.recall = new QMenu(QStringLiteral("调用菜单"), this);
    popups_.store = new QMenu(QStringLiteral("保存菜单"), this);
    for (QMenu* menu : {popups_.recall, popups_.store}) menu->setFont(EditorUiFont());
    for (int i = 0; i < kPresetCount; ++i) {
        QAction* a = popups_.recall->addAction(QString::fromLatin1(kPresetNames[i]));
        QObject::connect(a, &QAction::triggered, this, [this, i] { cmdModeLoad_Click(i); });
        popups_.cmdModeLoad[static_cast<std::size_t>(i)] = a;
    }
    for (int i = 0; i < kUserPresetCount; ++i) {
        // The index is relative to the user presets: the first item shows
        // kPresetNames[kFirstUserPreset] but calls cmdModeSave_Click(0).
        QAction* a = popups_.store->addAction(QString::fromLatin1(kPresetNames[kFirstUserPreset + i]));
        QObject::connect(a, &QAction::triggered, this, [this, i] { cmdModeSave_Click(i); });
        popups_.cmdModeSave[static_cast<std::size_t>(i)] = a;
    }
    // A recall does nothing without the device: its items say so by being grey.
    QObject::connect(popups_.recall, &QMenu::aboutToShow, this, [this] {
        // The state is read on each opening, so going online or offline between openings shows
        // without other bookkeeping.
        for (QAction* a : popups_.cmdModeLoad) a->setEnabled(link_.Online);
    });
}

void frmEQ::BindShortcuts() {
    // These shortcuts fire the menu actions, which reach the same handlers connected in
    // WireModesAndInput.
    menus_.cmdOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menus_.cmdSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto bind = [this](QKeySequence keys, auto handler) {
        // Each QShortcut is a child of the window and lives as long as it does.
        QObject::connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { cmdUndo_Click(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { cmdRedo_Click(); });
    // Ctrl+Shift+Z is a second binding for redo, beside Ctrl+Y.
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { cmdRedo_Click(); });
    // Qt's digit key codes are consecutive, so i = 2 binds Ctrl+3 to page 2; cmdPage must hold at
    // least 8 buttons.
    for (int i = 0; i < 8; ++i)
        bind(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), [this, i] {
            // A page the device does not have stays closed, as its greyed button does.
            if (controls_.cmdPage[static_cast<std::size_t>(i)]->Enabled()) cmdPage_Click(i);
        });
}

// Modes and presets.
void frmEQ::cmdLoad_Click() { popups_.recall->popup(QCursor::pos()); }
void frmEQ::cmdModeLoad_Click(int index) { modes_.cmdModeLoad_Click(index); }
void frmEQ::cmdSaveDevice_Click() { popups_.store->popup(QCursor::pos()); }
void frmEQ::cmdModeSave_Click(int index) { modes_.cmdModeSave_Click(index); }
// The folder chosen at start is passed on each call, converted to a UTF-8 std::string.
void frmEQ::cmdOpen_Click() { modes_.cmdOpen_Click(presetBase_.toStdString()); }
void frmEQ::cmdSave_Click() { modes_.cmdSave_Click(presetBase_.toStdString()); }
void frmEQ::cmdBassMode_Click(int index) { modes_.cmdBassMode_Click(index); }
void frmEQ::cmdBassAutoControl_Click() { modes_.cmdBassAutoControl_Click(); }
void frmEQ::cmdBassAutoControl2_Click(int index) { modes_.cmdBassAutoControl2_Click(index); }
void frmEQ::cmdModeCopy_Click() { modes_.cmdModeCopy_Click(); }
void frmEQ::cmdReset_Click() { modes_.cmdReset_Click(); }
void frmEQ::cmdUndo_Click() { modes_.cmdUndo_Click(); }
void frmEQ::cmdRedo_Click() { modes_.cmdRedo_Click(); }
void frmEQ::CmdAbout_Click() { modes_.CmdAbout_Click(); }

// Keyboard, mouse and window.
void frmEQ::Form_KeyPress(int character) { input_.Form_KeyPress(character); }
void frmEQ::Picture1_KeyDown(int keyCode) { input_.Picture1_KeyDown(keyCode); }
void frmEQ::Picture1_KeyUp(int keyCode) { input_.Picture1_KeyUp(keyCode); }
void frmEQ::Picture1_Wheel(const QWheelEvent& event) {
    // When WheelNotchOf yields nothing, the event reaches no handler.
    if (const std::optional<WheelNotch> notch = WheelNotchOf(event)) input_.Picture1_Wheel(*notch);
}
void frmEQ::tmrLongPress_Timer() { input_.tmrLongPress_Timer(); }
void frmEQ::Timer7_Timer() { input_.Timer7_Timer(); }
void frmEQ::Picture2_MouseDown(Qt::MouseButton button) { input_.Picture2_MouseDown(button); }
void frmEQ::Form_MouseDown(Qt::MouseButton button) { input_.Form_MouseDown(button); }
void frmEQ::tmrMoveWindow_Timer() { input_.tmrMoveWindow_Timer(); }
void frmEQ::cmdMinForm_Click() { input_.cmdMinForm_Click(); }

bool frmEQ::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &graph_) {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            // A code of 0 means the graph editor does not use the key: the switch breaks, and the
            // base filter returns false so the graph receives the key as usual.
            const int code = GraphKeyCode(k->key());
            if (code == 0) break;
            if (e->type() == QEvent::KeyPress)
                input_.GraphKeyPress(code, k->timestamp(), k->isAutoRepeat());
            else
                input_.GraphKeyRelease(code, k->timestamp(), k->isAutoRepeat());
            // Keys the editor used are consumed. The timestamp and auto-repeat flag let input_
            // tell a held key from repeated presses.
            return true;
        }
        // Focus loss is reported but not consumed, so the graph still receives it.
        case QEvent::FocusOut: input_.Picture1_FocusOut(); break;
        case QEvent::Wheel:
            // The graph's wheel is the editor's: no notch goes on to the graph itself.
            Picture1_Wheel(*static_cast<QWheelEvent*>(e));
            return true;
        default: break;
        }
        return QWidget::eventFilter(watched, e);
    }
    // Only presses are taken; releases and moves on these areas pass through.
    if (e->type() == QEvent::MouseButtonPress &&
        (watched == controls_.Area(Area::TopStrip) || watched == controls_.Area(Area::MenuRow))) {
        Picture2_MouseDown(static_cast<QMouseEvent*>(e)->button());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmEQ::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    // One character with no Ctrl, Alt or Meta counts as typed, and Shift is allowed: Shift+A gives
    // "A" and goes to Form_KeyPress, while Ctrl+Z goes to the base class.
    const bool typed = text.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed)
        Form_KeyPress(text.front().unicode());
    else
        QWidget::keyPressEvent(e);
}

void frmEQ::mousePressEvent(QMouseEvent* e) {
    // The editor sees the press first, then Qt's default handling still runs.
    Form_MouseDown(e->button());
    QWidget::mousePressEvent(e);
}

// frameGeometry includes the window's frame, not only its client area.
QRect frmEQ::FrameOnScreen() const { return frameGeometry(); }

QPoint frmEQ::PointerOnScreen() const { return QCursor::pos(); }

void frmEQ::ShowResizePointer(bool shown) {
    if (shown)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void frmEQ::StartMove() {
    // windowHandle is null before the native window exists, and then nothing happens; otherwise
    // the platform moves the window with the pointer.
    if (QWindow* w = windowHandle()) w->startSystemMove();
}

void frmEQ::StartResizeFromBottom() {
    // As with StartMove, the resize is left to the platform and only the bottom edge moves.
    if (QWindow* w = windowHandle()) w->startSystemResize(Qt::BottomEdge);
}

// showMinimized sends a WindowStateChange event, which changeEvent receives.
void frmEQ::Minimize() { showMinimized(); }

} // namespace orv
