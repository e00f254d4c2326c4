#pragma once

#include "Communications.h"
#include "LinkHost.h"
#include "LinkTransport.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "RecordingLinkWindow.h"
#include "ScriptedUserInterface.h"

#include <deque>
#include <functional>
#include <vector>

namespace orv::test {

using Bytes = std::vector<std::uint8_t>;

// A link whose packets are recorded and answered at once by a scripted device; the reply timer
// fires whenever nothing else is left to do.
struct EchoRig : LinkTransport, LinkHost {
    ParamModel model;
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    RecordingLinkWindow window;
    Communications link{model, visibility, *this, *this, ui, window};

    std::vector<Bytes> sent;
    std::deque<Bytes> toDeliver;
    // The reply payload for a packet; an empty one means no reply.
    std::function<Bytes(const Bytes&)> answer = [](const Bytes& p) { return Bytes{p[1], 'S'}; };
    std::function<void()> duringWait;
    bool timerActive = false;
    int timerStarts = 0;

    EchoRig() {
        InitParamTable(model);
        link.Online = true;
    }

    bool SendData(std::span<const std::uint8_t> d) override {
        sent.emplace_back(d.begin(), d.end());
        if (d.size() > 1 && answer) {
            Bytes p = answer(sent.back());
            if (!p.empty()) toDeliver.push_back(DeviceFrame(p));
        }
        return true;
    }
    void ProcessEvents() override {
        if (duringWait) {
            auto f = std::move(duringWait);
            duringWait = nullptr;
            f();
        }
        if (!toDeliver.empty()) {
            Bytes f = toDeliver.front();
            toDeliver.pop_front();
            link.OnReceive(f);
        } else if (timerActive) {
            timerActive = false;
            link.OnReplyTimer();
        }
    }
    void StartReplyTimer(int) override {
        timerActive = true;
        ++timerStarts;
    }
    void StopReplyTimer() override { timerActive = false; }

    // Packets only: sync bytes and handshakes left out.
    std::vector<Bytes> Packets() const {
        std::vector<Bytes> out;
        for (auto& s : sent)
            if (s.size() > 1 && s[1] != kHandshakeCode) out.push_back(s);
        return out;
    }
};

} // namespace orv::test
