/*
 * Ties the main window's timers, connection controls and menu pair to the editor core and the
 * window, and answers what the device link asks of the window. The constructor sets each timer's
 * interval. Only Timer1 (redraw rate and device-access check) and tmrMoveTimeout (end of an undo
 * burst) get handlers here; an attached host base tick drives the graph's BaseTick. The offline
 * state is read from Command1's caption and then mirrored into core_.link.OfflineMode and the
 * connection indicator. Received bytes go straight to the link's OnReceive, and most LinkWindow
 * calls are passed on to the window, controls, undo history or graph.
 */
#include "Connection.h"

#include "C_ProgressBar.h"
#include "Communications.h"
#include "GraphWidget.h"
#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "USB_Comm.h"
#include "UndoHistory.h"
#include "UserInterface.h"

#include <QAction>
#include <QPushButton>

namespace orv {

Connection::Connection(EditorCore& core, EditorWindow& window) : core_(core), window_(window) {
    Timer1.setInterval(1000);
    tmrMoveWindow.setInterval(150);
    tmrMoveTimeout.setInterval(1000);
    tmrLongPress.setInterval(50);
    // Timer7 and Timer5 are single-shot, so each start gives one timeout, 10 ms and 700 ms later.
    Timer7.setInterval(10);
    Timer7.setSingleShot(true);
    Timer5.setInterval(700);
    Timer5.setSingleShot(true);
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1_Timer(); });
    // A burst of slider movement ends with a second of rest.
    QObject::connect(&tmrMoveTimeout, &QTimer::timeout, [this] { tmrMoveTimeout_Timer(); });
}

void Connection::SetMenuItems(QAction* conMode, QAction* offlineMode) {
    conMode_ = conMode;
    offlineMode_ = offlineMode;
}

void Connection::AttachHostTimers(QTimer* baseTicks, QTimer* replyTimer) {
    tmrCommBaseTicks = baseTicks;
    TimeOuter = replyTimer;
    // A null baseTicks is stored but not connected, which is why StopTimersForClose checks it
    // before stopping.
    if (baseTicks) QObject::connect(baseTicks, &QTimer::timeout, &core_.graph, &GraphWidget::BaseTick);
}

void Connection::StartLoadTimers() {
    Timer1.start();
    tmrMoveWindow.start();
}

// Stops the graph's timers, Timer7, the burst timer and the host base tick; the other timers are
// not touched here.
void Connection::StopTimersForClose() {
    core_.graph.tmrNoOper().stop();
    core_.graph.tmrGradient().stop();
    core_.graph.tmrDrawWave().stop();
    Timer7.stop();
    tmrMoveTimeout.stop();
    if (tmrCommBaseTicks) tmrCommBaseTicks->stop();
}

void Connection::Timer1_Timer() {
    // Timer1 ticks every 1000 ms, so the count taken on each tick reads as redraws per second.
    core_.controls.Command5->setText(QString::number(core_.graph.Renderer().TakeRedrawCount()) + QStringLiteral("Hz"));
    TellAccessProblem();
}

void Connection::TellAccessProblem() {
    if (!usb_) return;
    // Any open result other than NoPermission clears the flag, so the message returns after the
    // device was gone or opened and is then refused again.
    if (usb_->LastOpenResult() != HidOpenResult::NoPermission) {
        accessTold_ = false;
        return;
    }
    // While offline or closing, nothing is told and the flag stays false, so the message comes
    // once those end if the refusal lasts.
    if (accessTold_ || core_.link.OfflineMode || core_.link.Closing) return;
    // Told before the message box runs its own loop, in which this timer ticks on.
    accessTold_ = true;
    core_.ui.Tell(usb_->Backend().LastError());
}

void Connection::tmrMoveTimeout_Timer() { core_.undo.EndBurst(); }

// Command1's caption is the stored state of the offline toggle that it shares with the indicator.
bool Connection::FlipOfflineToggle() {
    QPushButton* command1 = core_.controls.Command1;
    // The caption is the stored state: the online text means the toggle now goes offline, and any
    // other text turns it back to the online text.
    const bool goingOffline = command1->text() == QString::fromUtf8(kOnlineModeText);
    command1->setText(QString::fromUtf8(goingOffline ? kOfflineModeText : kOnlineModeText));
    core_.link.OfflineMode = goingOffline;
    // Going online only clears OfflineMode; Online is not set true here.
    if (goingOffline) core_.link.Online = false;
    return goingOffline;
}

void Connection::cmdConnectStatus_Click() { core_.controls.cmdConnectStatus->SetValue(FlipOfflineToggle() ? 2 : 0); }

void Connection::Command1_Click() {
    // Only the change to offline resets the indicator; going online leaves its value.
    if (FlipOfflineToggle()) core_.controls.cmdConnectStatus->SetValue(0);
}

void Connection::cmdConMode_Click() {
    // Actions are null until SetMenuItems, and null ones are skipped; Command1's caption is not
    // changed by the menu.
    if (conMode_) conMode_->setChecked(true);
    if (offlineMode_) offlineMode_->setChecked(false);
    core_.link.OfflineMode = false;
    window_.SetCaption(kCaptionOffline);
}

void Connection::cmdOfflineMode_Click() {
    if (offlineMode_) offlineMode_->setChecked(true);
    if (conMode_) conMode_->setChecked(false);
    core_.link.OfflineMode = true;
    // Going offline also drops Online and resets the indicator to 0, as the toggle does.
    core_.link.Online = false;
    core_.controls.cmdConnectStatus->SetValue(0);
    window_.SetCaption(kCaptionOfflineMode);
}

void Connection::USB_Comm_DataArrival(std::span<const std::uint8_t> data) { core_.link.OnReceive(data); }

void Connection::SetPageButtons(DeviceModel model) {
    window_.cmdPage_Init0();
    // Page buttons are reset first, then the model applied; only DeviceModel::Reduced passes true.
    window_.ApplyDeviceModel(model == DeviceModel::Reduced);
}

void Connection::SetConnectStatus(int status) { core_.controls.cmdConnectStatus->SetValue(status); }

void Connection::SetCaption(const std::string& caption) { window_.SetCaption(caption); }

void Connection::SetMainWindowEnabled(bool enabled) { window_.SetMainWindowEnabled(enabled); }

void Connection::ShowProgress(bool shown) {
    C_ProgressBar* bar = core_.controls.C_ProgressBar1;
    bar->setVisible(shown);
    // Raised so sibling widgets do not cover the bar while it is shown.
    if (shown) bar->raise();
}

void Connection::AdvanceProgress() {
    C_ProgressBar* bar = core_.controls.C_ProgressBar1;
    // Advances by one only while ShowContent() is 1; otherwise the call does nothing.
    if (bar->ShowContent() == 1) bar->SetValue(static_cast<std::int16_t>(bar->Value() + 1));
}

void Connection::CloseRecordingWindow() { window_.CloseRecordingWindow(); }

void Connection::ShowPreset(int preset) { core_.controls.cmdPreShow->SetValue(preset); }

void Connection::SetCommonLevelMax(int index, int max) {
    core_.controls.CommonLevel(index)->SetMaxValue(max);
}

void Connection::ShowModeButtons(const ModeButtonStates& s) {
    MainControls& c = core_.controls;
    c.cmdBassAutoControl->SetValue(s.autoControl);
    // States hold two entries each for the second auto control and the mode, taken by index 0 and
    // 1.
    for (std::size_t i = 0; i < 2; ++i) {
        c.cmdBassAutoControl2[i]->SetValue(s.autoControl2[i]);
        c.cmdBassMode[i]->SetValue(s.mode[i]);
    }
}

void Connection::RefreshPage() { window_.RefreshPage(); }

void Connection::ClearUndoHistory() { core_.undo.ClearHistory(); }

void Connection::RedrawGraph() { core_.graph.DrawGraph(); }

} // namespace orv
