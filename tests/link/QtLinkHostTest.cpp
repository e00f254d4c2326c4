#include "Communications.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "QtLinkHost.h"
#include "ScriptedUserInterface.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "USB_Comm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The link inside Qt's event loop, in real time, against the simulated device.
TEST(QtLinkHost, ConnectsReadsAndSendsInsideTheEventLoop) {
    SteadyClock clock;
    SimulatedDevice device(clock);
    device.Preset(0).at(0, 2304).Value = 66;
    SimulatedHidBackend backend(device);
    USB_Comm usb(backend);
    QtLinkHost host;
    ParamModel model;
    InitParamTable(model);
    MenuVisibility visibility;
    ScriptedUserInterface ui;
    NullLinkWindow window;
    Communications link(model, visibility, usb, host, ui, window);
    usb.DataArrival = [&](std::span<const std::uint8_t> b) { link.OnReceive(b); };
    host.Attach(&link, &usb);
    host.Start();

    QElapsedTimer t;
    t.start();
    while (!(link.Online && !link.AutoReadPending && !link.BulkRunning()) && t.elapsed() < 5000) host.ProcessEvents();
    ASSERT_TRUE(link.Online);
    EXPECT_EQ(model.ParamTable.at(0, 2304).Value, 66);
    EXPECT_TRUE(link.SendCommand(StorePreset, 3, 0));
    EXPECT_TRUE(ui.messages.empty());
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
