#pragma once

#include "LinkHost.h"

#include <memory>

class QTimer;

namespace orv {

class Communications;
class USB_Comm;

// The link's host inside the Qt window: tmrCommBaseTicks (50 ms), the transport's 5 ms polling
// timer and the 600 ms reply timer, with waits that run the window's events.
class QtLinkHost final : public LinkHost {
public:
    QtLinkHost();
    ~QtLinkHost() override;

    void Attach(Communications* link, USB_Comm* usb);
    // Starts the base tick and the polling timer.
    void Start();
    void Stop();

    void ProcessEvents() override;
    void StartReplyTimer(int ms) override;
    void StopReplyTimer() override;
    // Runs the work from the event loop, after the current timer event: the base tick's own handler
    // must not wait, or no further tick (sync byte, silence check, progress step) comes during the wait.
    void Defer(std::function<void()> work) override;

    // tmrCommBaseTicks (50 ms) and the reply timer TimeOuter, for the window that shows them.
    QTimer& BaseTimer();
    QTimer& ReplyTimer();

private:
    struct Timers;
    std::unique_ptr<Timers> t_;
};

} // namespace orv
