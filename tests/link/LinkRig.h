#pragma once

#include "Communications.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "PollLoop.h"
#include "RecordingLinkWindow.h"
#include "ScriptedUserInterface.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "USB_Comm.h"

namespace orv::test {

inline constexpr std::int64_t kSecond = 1'000'000;

// The whole link against the simulated device, on a virtual clock.
struct LinkRig {
    VirtualClock clock;
    SimulatedDevice device;
    SimulatedHidBackend backend{device};
    USB_Comm usb{backend};
    PollLoop loop = PollLoop::Virtual(clock);
    ParamModel model;
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    RecordingLinkWindow window;
    Communications link{model, visibility, usb, loop, ui, window};

    explicit LinkRig(SimSettings s = {}) : device(clock, std::move(s)) {
        InitParamTable(model);
        usb.DataArrival = [this](std::span<const std::uint8_t> b) { link.OnReceive(b); };
        loop.Attach(&link, &usb);
    }

    // Online, with the first read done when the link reads by itself.
    bool Connect(std::int64_t timeoutUs = 3 * kSecond) {
        return loop.RunUntil([&] { return link.Online && !link.AutoReadPending && !link.BulkRunning(); }, timeoutUs);
    }
    void RunFor(std::int64_t us) {
        loop.RunUntil([] { return false; }, us);
    }
};

// The whole link in real time over any backend, as the command-line tool runs it.
struct RealTimeLinkRig {
    USB_Comm usb;
    PollLoop loop;
    ParamModel model;
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    RecordingLinkWindow window;
    Communications link{model, visibility, usb, loop, ui, window};

    RealTimeLinkRig(HidBackend& backend, Clock& clock) : usb(backend), loop(PollLoop::RealTime(clock)) {
        InitParamTable(model);
        usb.DataArrival = [this](std::span<const std::uint8_t> b) { link.OnReceive(b); };
        loop.Attach(&link, &usb);
    }
};

// The fields a block carries for every address of the preset's blocks, compared slot by slot.
inline bool BlocksEqual(const ParamModel& layout, const RecordTable& a, int slotA, const RecordTable& b, int slotB,
                        int page) {
    for (int x = layout.PageFirstAddr[page]; x <= layout.PageLastAddr[page]; ++x) {
        const ParamRecord& ra = a.at(slotA, x);
        const ParamRecord& rb = b.at(slotB, x);
        const bool band = page < RecordL && layout.ParamTable.at(0, x).IsBand();
        if (band ? !ra.SameBandFields(rb) : ra.Value != rb.Value) return false;
    }
    return true;
}

inline bool PresetEqual(const ParamModel& layout, const RecordTable& a, const RecordTable& b) {
    for (int p : kSingingPages)
        if (!BlocksEqual(layout, a, 0, b, 0, p)) return false;
    for (int p : kDancePages)
        if (!BlocksEqual(layout, a, 1, b, 1, p)) return false;
    for (int p : kGlobalPages)
        if (!BlocksEqual(layout, a, 0, b, 0, p)) return false;
    return true;
}

} // namespace orv::test
