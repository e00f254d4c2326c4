#pragma once

#include "Clock.h"
#include "LinkHost.h"

#include <cstdint>
#include <functional>

namespace orv {

class Communications;
class USB_Comm;

// The host of the link outside the window: the 50 ms base tick, the 5 ms polling of the
// transport and the reply timer, on a virtual clock (tests) or in real time (command line).
class PollLoop final : public LinkHost {
public:
    static constexpr std::int64_t kBaseTickUs = 50'000;
    static constexpr std::int64_t kPollUs = 5'000;

    // Waits until the clock shows `us`: advances a virtual clock, or sleeps.
    using WaitUntil = std::function<void(std::int64_t us)>;

    // `idleWakeUs` > 0 wakes the loop at least that often to drain input that arrives without
    // notice (hidraw, socket); 0 relies on the timers and the backend's own due times.
    PollLoop(Clock& clock, WaitUntil waitUntil, std::int64_t idleWakeUs = 0);
    static PollLoop Virtual(VirtualClock& clock);
    static PollLoop RealTime(Clock& clock, std::int64_t idleWakeUs = 1000);

    void Attach(Communications* link, USB_Comm* usb);

    void ProcessEvents() override;
    void StartReplyTimer(int ms) override;
    void StopReplyTimer() override;

    // Runs events until `done` holds or `timeoutUs` of clock time has passed; true when done.
    bool RunUntil(const std::function<bool()>& done, std::int64_t timeoutUs);

    // Runs after each round of events; tests use it to act as the user inside a wait.
    std::function<void()> afterEvents;

    Clock& clock() { return clock_; }
    bool ReplyTimerActive() const { return replyActive_; }

private:
    Clock& clock_;
    WaitUntil waitUntil_;
    std::int64_t idleWakeUs_;
    Communications* link_ = nullptr;
    USB_Comm* usb_ = nullptr;
    std::int64_t baseDue_;
    std::int64_t pollDue_;
    std::int64_t replyDue_ = 0;
    bool replyActive_ = false;
};

} // namespace orv
