#include "Communications.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "QtLinkHost.h"
#include "LinkRig.h"
#include "ScriptedUserInterface.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "USB_Comm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The link inside Qt's event loop, in real time, against the simulated device.
struct QtRig {
    SteadyClock clock;
    SimulatedDevice device{clock};
    SimulatedHidBackend backend{device};
    USB_Comm usb{backend};
    QtLinkHost host;
    ParamModel model;
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    NullLinkWindow window;
    Communications link{model, visibility, usb, host, ui, window};

    QtRig() {
        InitParamTable(model);
        usb.DataArrival = [this](std::span<const std::uint8_t> b) { link.OnReceive(b); };
        host.Attach(&link, &usb);
        host.Start();
    }
    ~QtRig() { host.Stop(); }

    bool Connect() {
        QElapsedTimer t;
        t.start();
        while (!(link.Online && !link.AutoReadPending && !link.BulkRunning()) && t.elapsed() < 5000)
            host.ProcessEvents();
        return link.Online;
    }
};

TEST(QtLinkHost, ConnectsReadsAndSendsInsideTheEventLoop) {
    QtRig rig;
    rig.device.Preset(0).at(0, 2304).Value = 66;
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.model.ParamTable.at(0, 2304).Value, 66);
    EXPECT_TRUE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(QtLinkHost, TheReplyTimerSendsAnUnansweredPacketAgain) {
    QtRig rig;
    rig.link.autoRead = AutoRead::Never;
    rig.link.ReplyTimerMs = 40;
    ASSERT_TRUE(rig.Connect());
    rig.device.keepPackets = true;
    rig.device.settings.faults.unanswered = 1;
    // Should the reply timer never fire, closing ends the wait and the send fails.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { rig.link.Closing = true; });
    watchdog.start(5000);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_GE(t.elapsed(), 40) << "the packet goes again only once its reply timer has run out";
    ASSERT_EQ(rig.device.packets.size(), 2u);
    EXPECT_EQ(rig.device.packets[0], rig.device.packets[1]);
    EXPECT_EQ(rig.device.packets[1][1], StorePreset);
    EXPECT_TRUE(rig.link.Online);
    EXPECT_TRUE(rig.ui.messages.empty());
}

// Counts the sync bytes on their way to the device.
class SyncCounter final : public LinkTransport {
public:
    explicit SyncCounter(LinkTransport& inner) : inner_(inner) {}
    bool SendData(std::span<const std::uint8_t> data) override {
        if (data.size() == 1 && data[0] == kSyncByte) ++syncs;
        return inner_.SendData(data);
    }
    int syncs = 0;

private:
    LinkTransport& inner_;
};

// The first read after connecting takes seconds on a slow device. It must not run inside the base
// tick's own handler, which Qt does not enter again: the link keeps ticking through the read, with
// its sync bytes and the progress steps they bring.
TEST(QtLinkHost, TheFirstReadRunsOutsideTheTickSoTheLinkTicksOnDuringIt) {
    SteadyClock clock;
    SimSettings settings;
    settings.reportUs = 40'000; // about three seconds for the whole read
    SimulatedDevice device(clock, settings);
    SimulatedHidBackend backend(device);
    USB_Comm usb(backend);
    SyncCounter transport(usb);
    QtLinkHost host;
    ParamModel model;
    InitParamTable(model);
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    // What the link had done when the read showed its progress bar and when it hid it again.
    struct Mark {
        std::int64_t us;
        int syncs;
        int steps;
    };
    class MarkingWindow final : public LinkWindow {
    public:
        MarkingWindow(const Clock& c, const SyncCounter& t) : clock(c), transport(t) {}
        void AdvanceProgress() override { ++steps; }
        void ShowProgress(bool shown) override { marks.push_back({clock.NowUs(), transport.syncs, steps}); (void)shown; }
        const Clock& clock;
        const SyncCounter& transport;
        int steps = 0;
        std::vector<Mark> marks;
    } window(clock, transport);
    Communications link(model, visibility, transport, host, ui, window);
    usb.DataArrival = [&](std::span<const std::uint8_t> b) { link.OnReceive(b); };
    host.Attach(&link, &usb);
    host.Start();

    QElapsedTimer t;
    t.start();
    while (window.marks.size() < 2 && t.elapsed() < 15000) host.ProcessEvents();
    ASSERT_EQ(window.marks.size(), 2u);
    const double seconds = double(window.marks[1].us - window.marks[0].us) / 1e6;
    ASSERT_GT(seconds, 2.0) << "the read was too quick to show anything";
    EXPECT_GE(window.marks[1].syncs - window.marks[0].syncs, int(seconds) - 1);
    EXPECT_GE(window.marks[1].steps - window.marks[0].steps, int(seconds) - 1);
    EXPECT_TRUE(link.Online);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(PresetEqual(device.Layout(), model.ParamTable, device.Working()));
    host.Stop();
}

TEST(QtLinkHost, AWaitSleepsBetweenEventsInsteadOfSpinning) {
    QtLinkHost host;
    host.Start();
    QElapsedTimer t;
    t.start();
    long rounds = 0;
    while (t.elapsed() < 200) {
        host.ProcessEvents();
        ++rounds;
    }
    // The timers wake the wait about every 5 ms: some forty rounds, not hundreds of thousands.
    EXPECT_LT(rounds, 1000);
    host.Stop();
    // With no timer of the link running the wait still ends.
    t.restart();
    host.ProcessEvents();
    EXPECT_LT(t.elapsed(), 1000);
}

} // namespace
} // namespace orv::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
