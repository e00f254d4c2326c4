#pragma once

#include <functional>

namespace orv {

// What the link needs from the loop it runs in: the window's event loop, the command-line
// poll loop, or a virtual clock in tests. The link never sleeps; it asks the host to run events.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    // Runs pending events once: timers, arriving data and user input. Calls back into the link.
    virtual void ProcessEvents() = 0;
    // (Re)starts the one-shot reply timer; when it fires the host calls OnReplyTimer().
    virtual void StartReplyTimer(int ms) = 0;
    virtual void StopReplyTimer() = 0;
    // Runs `work` once the event being handled has returned. A host whose timer events cannot
    // re-enter (Qt does not deliver a timer's event again while its handler runs) must not run work
    // that waits for the device inside its own tick; the others run it at once.
    virtual void Defer(std::function<void()> work) { work(); }
};

} // namespace orv
