#pragma once

#include "LinkRig.h"
#include "MainControls.h"
#include "frmEQ.h"

#include <QTemporaryDir>

#include <memory>

namespace orv::test {

// The main window against the simulated device, its link on a virtual clock and every message
// answered from a script. The window's own Qt timers run only when a test lets Qt handle events.
struct EditorRig {
    VirtualClock clock;
    SimulatedDevice device;
    SimulatedHidBackend backend{device};
    PollLoop loop = PollLoop::Virtual(clock);
    ScriptedUserInterface ui;
    QTemporaryDir folder;
    std::unique_ptr<frmEQ> window;

    // The window against the simulated device, or against `other` when given.
    explicit EditorRig(SimSettings settings = {}, int screenHeight = 1024, HidBackend* other = nullptr)
        : device(clock, std::move(settings)) {
        EditorEnvironment env;
        env.backend = other ? other : &backend;
        env.linkHost = &loop;
        env.ui = &ui;
        env.screenHeight = screenHeight;
        env.programFolder = folder.path();
        env.dataFolder = folder.path() + QStringLiteral("/data");
        window = std::make_unique<frmEQ>(env);
        loop.Attach(&window->Link(), &window->Usb());
    }
    ~EditorRig() { window->Link().Closing = true; }

    frmEQ& w() { return *window; }
    ParamModel& model() { return window->Model(); }
    Communications& link() { return window->Link(); }
    MainControls& controls() { return window->Controls(); }

    // Shown, activated, online and read.
    bool Connect(std::int64_t timeoutUs = 3 * kSecond) {
        window->show();
        window->Form_Activate();
        return loop.RunUntil([&] { return link().Online && !link().AutoReadPending && !link().BulkRunning(); }, timeoutUs);
    }
    void RunFor(std::int64_t us) { loop.RunUntil([] { return false; }, us); }

    // The packets the device received from now on.
    void StartCounting() {
        device.keepPackets = true;
        device.packets.clear();
    }
    std::vector<int> WrittenAddresses() const {
        std::vector<int> out;
        for (const auto& p : device.packets)
            if (p.size() > 4 && p[1] == WriteParam) out.push_back(p[3] * kPageSize + p[4]);
        return out;
    }
};

} // namespace orv::test
