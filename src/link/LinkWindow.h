#pragma once

#include "PacketCodec.h"

#include <array>
#include <string>

namespace orv {

// The states of the main window's mode buttons after a read.
struct ModeButtonStates {
    int autoControl = 0;                 // cmdBassAutoControl
    std::array<int, 2> autoControl2{};   // cmdBassAutoControl2(0), (1)
    std::array<int, 2> mode{};           // cmdBassMode(0), (1)
    friend bool operator==(const ModeButtonStates&, const ModeButtonStates&) = default;
};

// What the link tells the main window. Every call does nothing by default, which is the
// behaviour wherever no window exists (the command-line tool).
class LinkWindow {
public:
    virtual ~LinkWindow() = default;

    // Page buttons re-initialised; for the reduced model Mic2, AuxOut, the record page and the
    // third input option are disabled.
    virtual void SetPageButtons(DeviceModel) {}
    virtual void SetConnectStatus(int) {}
    virtual void SetCaption(const std::string&) {}
    virtual void SetMainWindowEnabled(bool) {}
    virtual void ShowProgress(bool) {}
    // One step of the progress bar on each sync byte (the window checks ShowContent).
    virtual void AdvanceProgress() {}
    virtual void CloseRecordingWindow() {}
    virtual void ShowPreset(int) {}
    virtual void SetCommonLevelMax(int, int) {}
    virtual void ShowModeButtons(const ModeButtonStates&) {}
    virtual void RefreshPage() {}
    virtual void ClearUndoHistory() {}
    virtual void RedrawGraph() {}
};

class NullLinkWindow final : public LinkWindow {};

inline constexpr const char* kCaptionOnline = "Orvanta - 已联机";
inline constexpr const char* kCaptionOffline = "Orvanta - 断开";

} // namespace orv
