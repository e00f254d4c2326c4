/*
 * Tests USB_Comm over a scripted HID backend. Reports placed in input are read back in order, each
 * written report is kept in written, and Open succeeds only for one id pair while present is true.
 * The tests cover which input reports reach DataArrival, the reconnect after a failed write, the
 * PollTick schedule for reconnecting and re-opening, and refusing a device whose output report is
 * too short.
 */
#include "USB_Comm.h"

#include <gtest/gtest.h>

#include <deque>

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A backend whose reports and failures are scripted.
struct ScriptedBackend : HidBackend {
    std::deque<Bytes> input;
    std::vector<Bytes> written;
    int opens = 0;
    int failWrites = 0;
    bool present = true;
    bool open = false;
    // Both report lengths default to 65 bytes; a test shrinks outLen to leave no room for payload.
    int inLen = 65, outLen = 65;

    HidOpenResult Open(std::uint16_t vid, std::uint16_t pid) override {
        ++opens;
        open = present && vid == 0x1210 && pid == 0x0042;
        return open ? HidOpenResult::Opened : HidOpenResult::NotFound;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    int InputReportLength() const override { return inLen; }
    int OutputReportLength() const override { return outLen; }
    bool WriteReport(std::span<const std::uint8_t> r) override {
        if (!open || failWrites > 0) {
            --failWrites;
            return false;
        }
        written.emplace_back(r.begin(), r.end());
        return true;
    }
    bool ReadReport(Bytes& r) override {
        if (!open || input.empty()) return false;
        r = input.front();
        input.pop_front();
        return true;
    }
};

TEST(USBComm, HandsOverOnlyInputReportsThatCarryData) {
    ScriptedBackend b;
    USB_Comm usb(b);
    std::vector<Bytes> arrived;
    usb.DataArrival = [&](std::span<const std::uint8_t> d) { arrived.emplace_back(d.begin(), d.end()); };
    ASSERT_TRUE(usb.Connect());
    // Byte 1 is the data count and byte 0 must be 0x02. The first report passes three bytes and
    // loses the 0x99. Count 0 passes nothing, and first byte 0x01 is dropped. Count 9 with only
    // two bytes left passes those two, and a lone 0x02 carries nothing.
    b.input = {{0x02, 0x03, 0xFE, 0x05, 0x41, 0x99}, {0x02, 0x00, 0xFE}, {0x01, 0x03, 0xFE, 0x05, 0x41},
               {0x02, 0x09, 0x10, 0x11}, {0x02}};
    usb.DrainInput();
    EXPECT_EQ(arrived, (std::vector<Bytes>{{0xFE, 0x05, 0x41}, {0x10, 0x11}}));
}

TEST(USBComm, AFailedWriteReconnectsOnceAndRetriesThatReport) {
    ScriptedBackend b;
    USB_Comm usb(b);
    const Bytes data(100, 0x11);
    b.failWrites = 1;
    // opens counts the first connect plus one reconnect. The retried report and the rest make two
    // written reports.
    EXPECT_TRUE(usb.SendData(data));
    EXPECT_EQ(b.opens, 2);
    EXPECT_EQ(b.written.size(), 2u);
    b.failWrites = 2;
    // Two failures in a row exhaust the single reconnect, so the send fails.
    EXPECT_FALSE(usb.SendData(data));
}

TEST(USBComm, ReopensEveryHundredAndFirstTickAndConnectsWhileClosed) {
    ScriptedBackend b;
    b.present = false;
    USB_Comm usb(b);
    // While closed, a connect is tried every 20 ticks: 40 ticks make two opens.
    for (int i = 0; i < 40; ++i) usb.PollTick();
    EXPECT_EQ(b.opens, 2) << "closed: a connect every 20 ticks";
    b.present = true;
    for (int i = 0; i < 20; ++i) usb.PollTick();
    EXPECT_TRUE(b.IsOpen());
    // Resetting the counter starts the re-open schedule from zero, so the 101st tick is the first
    // to re-open.
    usb.usbplugticks = 0;
    const int before = b.opens;
    for (int i = 0; i < 100; ++i) usb.PollTick();
    EXPECT_EQ(b.opens, before) << "no re-open before the 101st tick";
    usb.PollTick();
    EXPECT_EQ(b.opens, before + 1) << "the 101st tick re-opens";
    EXPECT_EQ(usb.usbplugticks, 0);
}

TEST(USBComm, ADeviceWithoutRoomForPayloadIsNotUsed) {
    ScriptedBackend b;
    // An output report of 2 bytes leaves no room for payload. Connect closes the device again and
    // no report is written.
    b.outLen = 2;
    USB_Comm usb(b);
    EXPECT_FALSE(usb.Connect());
    EXPECT_FALSE(b.IsOpen());
    EXPECT_FALSE(usb.SendData(Bytes{1, 2, 3}));
    EXPECT_TRUE(b.written.empty());
}

TEST(USBComm, DefaultIdsWhenNoProductIsStored) {
    ScriptedBackend b;
    USB_Comm usb(b);
    // An empty ProductID falls back to default ids, which this backend never opens.
    usb.ProductID.clear();
    EXPECT_FALSE(usb.Connect()) << "0x0473:0x3023 is not the device";
}

} // namespace
} // namespace orv
