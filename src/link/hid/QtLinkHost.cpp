#include "QtLinkHost.h"

#include "Communications.h"
#include "USB_Comm.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orv {

struct QtLinkHost::Timers {
    QTimer base;
    QTimer poll;
    QTimer reply;
    Communications* link = nullptr;
    USB_Comm* usb = nullptr;
};

QtLinkHost::QtLinkHost() : t_(std::make_unique<Timers>()) {
    t_->base.setInterval(Communications::kTickMs);
    t_->poll.setInterval(5);
    t_->poll.setTimerType(Qt::PreciseTimer);
    t_->reply.setSingleShot(true);
    Timers* t = t_.get();
    QObject::connect(&t_->base, &QTimer::timeout, [t] {
        if (t->link) t->link->BaseTick();
    });
    QObject::connect(&t_->poll, &QTimer::timeout, [t] {
        if (t->usb) t->usb->PollTick();
    });
    QObject::connect(&t_->reply, &QTimer::timeout, [t] {
        if (t->link) t->link->OnReplyTimer();
    });
}

QtLinkHost::~QtLinkHost() = default;

void QtLinkHost::Attach(Communications* link, USB_Comm* usb) {
    t_->link = link;
    t_->usb = usb;
}

void QtLinkHost::Start() {
    t_->base.start();
    if (!t_->usb || t_->usb->AutoReadData) t_->poll.start();
}

void QtLinkHost::Stop() {
    t_->base.stop();
    t_->poll.stop();
    t_->reply.stop();
}

void QtLinkHost::ProcessEvents() {
    // Sleeps until the next event rather than spinning through the wait. A running timer
    // guarantees one soon (the polling timer within 5 ms); with none running, nothing is awaited.
    // The overload with a time limit drops WaitForMoreEvents and would spin.
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (t_->base.isActive() || t_->poll.isActive() || t_->reply.isActive()) flags |= QEventLoop::WaitForMoreEvents;
    QCoreApplication::processEvents(flags);
}

void QtLinkHost::StartReplyTimer(int ms) { t_->reply.start(ms); }

void QtLinkHost::StopReplyTimer() { t_->reply.stop(); }

} // namespace orv
