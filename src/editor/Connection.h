#pragma once

#include "EditorCore.h"
#include "LinkWindow.h"

#include <QTimer>

#include <cstdint>
#include <span>

class QAction;

namespace orv {

class USB_Comm;

inline constexpr const char* kCaptionOfflineMode = "Orvanta - 脱机模式";
inline constexpr const char* kOnlineModeText = "联机开启";
inline constexpr const char* kOfflineModeText = "联机关闭";

// The window's side of the device link: the connection indicator, Command1 and the menu pair with
// the captions, the relay of received bytes, every timer of the window, and what the link tells the
// window (LinkWindow).
class Connection final : public LinkWindow {
public:
    Connection(EditorCore& core, EditorWindow& window);

    void cmdConnectStatus_Click();
    void Command1_Click();
    void cmdConMode_Click();
    void cmdOfflineMode_Click();
    void USB_Comm_DataArrival(std::span<const std::uint8_t> data);

    // The menu items "联机模式" and "脱机模式".
    void SetMenuItems(QAction* conMode, QAction* offlineMode);
    // The link host's base tick and reply timer, when the host runs on Qt timers; the base tick also
    // drives the graph's marker pulse.
    void AttachHostTimers(QTimer* baseTicks, QTimer* replyTimer);

    // The transport whose failed opens the window tells the user about.
    void AttachTransport(USB_Comm* usb) { usb_ = usb; }

    // Ticks of the window's own timers: the redraw rate and the device access check (every second),
    // and the end of a burst of slider movement.
    void Timer1_Timer();
    void tmrMoveTimeout_Timer();

    // The timers the window load starts, and those the close request stops.
    void StartLoadTimers();
    void StopTimersForClose();

    // The window's timers. tmrCommBaseTicks and TimeOuter belong to the link's host (null when the
    // host is not a Qt one); tmrDrawWave, tmrNoOper and tmrGradient to the graph.
    QTimer* tmrCommBaseTicks = nullptr;
    QTimer* TimeOuter = nullptr;
    QTimer Timer1;
    QTimer tmrMoveWindow;
    QTimer tmrMoveTimeout;
    QTimer tmrLongPress;
    QTimer Timer7;
    QTimer Timer5;

    // LinkWindow.
    void SetPageButtons(DeviceModel model) override;
    void SetConnectStatus(int status) override;
    void SetCaption(const std::string& caption) override;
    void SetMainWindowEnabled(bool enabled) override;
    void ShowProgress(bool shown) override;
    void AdvanceProgress() override;
    void CloseRecordingWindow() override;
    void ShowPreset(int preset) override;
    void SetCommonLevelMax(int index, int max) override;
    void ShowModeButtons(const ModeButtonStates& states) override;
    void RefreshPage() override;
    void ClearUndoHistory() override;
    void RedrawGraph() override;

private:
    // Flips the offline toggle of the indicator and Command1; true when offline mode is now on.
    bool FlipOfflineToggle();
    // A device that is there but may not be opened is told once, and again only after it was gone
    // or opened: the caption alone would leave the user guessing why the window stays offline.
    void TellAccessProblem();

    EditorCore& core_;
    EditorWindow& window_;
    QAction* conMode_ = nullptr;
    QAction* offlineMode_ = nullptr;
    USB_Comm* usb_ = nullptr;
    bool accessTold_ = false;
};

} // namespace orv
