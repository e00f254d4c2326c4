/*
 * Hosts the link without a window event loop. Each ProcessEvents call waits until the earliest of
 * the base tick, the transport poll, the reply timer, the backend's next input and the idle wake,
 * then runs whatever has come due. With a virtual clock the wait only advances the clock, so tests
 * run without sleeping. Until Attach is called, the timers keep their schedule but nothing is
 * delivered.
 */
#include "PollLoop.h"

#include "Communications.h"
#include "USB_Comm.h"

#include <algorithm>
#include <thread>

namespace orv {

PollLoop::PollLoop(Clock& clock, WaitUntil waitUntil, std::int64_t idleWakeUs)
    : clock_(clock), waitUntil_(std::move(waitUntil)), idleWakeUs_(idleWakeUs),
      baseDue_(clock.NowUs() + kBaseTickUs), pollDue_(clock.NowUs() + kPollUs) {}

PollLoop PollLoop::Virtual(VirtualClock& clock) {
    return PollLoop(clock, [&clock](std::int64_t us) { clock.AdvanceTo(us); }, 0);
}

PollLoop PollLoop::RealTime(Clock& clock, std::int64_t idleWakeUs) {
    return PollLoop(
        clock,
        [&clock](std::int64_t us) {
            const std::int64_t left = us - clock.NowUs();
            if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
        },
        idleWakeUs);
}

void PollLoop::Attach(Communications* link, USB_Comm* usb) {
    link_ = link;
    usb_ = usb;
}

void PollLoop::ProcessEvents() {
    std::int64_t now = clock_.NowUs();
    std::int64_t next = std::min(baseDue_, pollDue_);
    if (replyActive_) next = std::min(next, replyDue_);
    if (usb_) {
        std::int64_t hint = usb_->Backend().NextInputDueUs();
        if (hint >= 0 && hint <= now) { // already due: take it, then wait for what comes after
            usb_->DrainInput();
            hint = usb_->Backend().NextInputDueUs();
        }
        // A report still due after draining cannot be taken now; the timers go on regardless.
        if (hint > now) next = std::min(next, hint);
    }
    // The idle wake caps the wait, so input that arrives without a due time is still drained.
    if (idleWakeUs_ > 0) next = std::min(next, now + idleWakeUs_);
    // When something is already due (next <= now), the loop does not wait at all.
    if (next > now) waitUntil_(next);
    now = clock_.NowUs();

    // Arrivals first, so that a reply due at the same instant as its timer still counts.
    if (usb_) usb_->DrainInput();
    // The transport is polled every 5 ms, and only while its AutoReadData is set.
    if (usb_ && usb_->AutoReadData && pollDue_ <= now) {
        pollDue_ = now + kPollUs;
        usb_->PollTick();
    }
    if (replyActive_ && replyDue_ <= now) {
        // Cleared before the callback, so OnReplyTimer can arm a new timer through StartReplyTimer
        // without this line cancelling it.
        replyActive_ = false;
        if (link_) link_->OnReplyTimer();
    }
    if (baseDue_ <= now) {
        baseDue_ += kBaseTickUs;
        // A loop that has fallen more than a tick behind resyncs rather than firing a burst: with
        // the tick due at 100 ms and now at 230 ms, 150 is still past, so the next tick is due at
        // 280 ms.
        if (baseDue_ <= now) baseDue_ = now + kBaseTickUs;
        if (link_) link_->BaseTick();
    }
    if (afterEvents) afterEvents();
}

void PollLoop::StartReplyTimer(int ms) {
    // One-shot: a second call replaces the due time rather than adding a second timer.
    replyDue_ = clock_.NowUs() + std::int64_t{ms} * 1000;
    replyActive_ = true;
}

void PollLoop::StopReplyTimer() { replyActive_ = false; }

bool PollLoop::RunUntil(const std::function<bool()>& done, std::int64_t timeoutUs) {
    const std::int64_t end = clock_.NowUs() + timeoutUs;
    while (!done()) {
        // The timeout is measured on the loop's clock, which a virtual clock advances only inside
        // ProcessEvents.
        if (clock_.NowUs() >= end) return false;
        ProcessEvents();
    }
    return true;
}

} // namespace orv
