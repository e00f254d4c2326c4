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
    QTimer wake;
    Communications* link = nullptr;
    USB_Comm* usb = nullptr;
};

QtLinkHost::QtLinkHost() : t_(std::make_unique<Timers>()) {
    t_->base.setInterval(Communications::kTickMs);
    t_->poll.setInterval(5);
    t_->poll.setTimerType(Qt::PreciseTimer);
    t_->reply.setSingleShot(true);
    t_->wake.setSingleShot(true);
    t_->wake.setInterval(10);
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
    // Sleeps until the next event rather than spinning through the wait (the overload with a
    // time limit drops WaitForMoreEvents). The wake timer bounds the sleep even where no other
    // timer can fire: none is running, or the wait runs inside a timer's own slot.
    if (!t_->wake.isActive()) t_->wake.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtLinkHost::StartReplyTimer(int ms) { t_->reply.start(ms); }

void QtLinkHost::StopReplyTimer() { t_->reply.stop(); }

void QtLinkHost::Defer(std::function<void()> work) { QTimer::singleShot(0, &t_->base, std::move(work)); }

QTimer& QtLinkHost::BaseTimer() { return t_->base; }

QTimer& QtLinkHost::ReplyTimer() { return t_->reply; }

} // namespace orv
