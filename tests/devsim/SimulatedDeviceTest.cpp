/*
 * Drives SimulatedDevice directly through its output and input reports on a virtual clock, and
 * separately runs the real link over the socket backend against a DevsimSocketServer on its own
 * thread. DeviceBench splits packets into reports and gathers the replies, and Packet builds a
 * checksummed request. Each device test sends, advances time, then compares the exact bytes
 * received. Time moves only when a test or Receive advances the clock, so keep-alives and replies
 * can be counted exactly.
 */
#include "DevsimSocketServer.h"
#include "LinkRig.h"
#include "SocketHidBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace orv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Talks to the device at report level, as the transport would.
struct DeviceBench {
    VirtualClock clock;
    SimulatedDevice device{clock};

    void Send(const Bytes& packet) {
        // Each report carries at most 63 payload bytes after a leading 1 and a length byte. A
        // 70-byte packet therefore goes out as reports of 63 and 7 bytes, each zero-padded to 65.
        for (std::size_t at = 0; at < packet.size(); at += 63) {
            const std::size_t n = std::min<std::size_t>(63, packet.size() - at);
            Bytes r(65, 0);
            r[0] = 1;
            r[1] = static_cast<std::uint8_t>(n);
            std::copy_n(packet.begin() + static_cast<std::ptrdiff_t>(at), n, r.begin() + 2);
            device.WriteOutputReport(r);
        }
    }
    // Every payload byte that has arrived by now.
    Bytes Receive() {
        // Half of 1'000'000 clock units pass before reading, so replies due by then are out. The
        // keep-alive tests below count one 0xFF per 1'000'000.
        clock.Advance(1'000'000 / 2);
        // Each report's payload starts at index 2 and is r[1] bytes long, and reports are drained
        // until the device has none left.
        Bytes out, r;
        while (device.ReadInputReport(r)) out.insert(out.end(), r.begin() + 2, r.begin() + 2 + r[1]);
        return out;
    }
};

Bytes Packet(Bytes head) {
    // A zero is slotted in at index 5 and set to the length the packet will have once the checksum
    // is appended. A 7-byte head becomes 8 bytes, index 5 gets 9, and the checksum makes it 9
    // bytes long.
    head.insert(head.begin() + 5, 0);
    head[5] = static_cast<std::uint8_t>(head.size() + 1);
    head.push_back(PacketChecksum(head));
    return head;
}

TEST(SimulatedDevice, AnswersEachValidPacketWithOneFrameAndIgnoresBrokenOnes) {
    DeviceBench b;
    Bytes p = Packet({0xFE, ReadPresetNo, 0x23, 0x23, 0x23, 0x23, 0x23});
    Bytes broken = p;
    // Flipping a bit of the checksum makes the packet invalid. The device must drop it without a
    // reply and without counting it, so only the good request and the handshake are answered and
    // packetsHandled is 2.
    broken.back() ^= 1;
    b.Send(broken);
    b.Send(p);
    b.Send(HandshakeFrame());
    EXPECT_EQ(b.Receive(), [] {
        Bytes e = DeviceFrame(Bytes{ReadPresetNo, 0});
        Bytes id = DeviceFrame(Bytes{'M', 'V', '-', '5', '2', '0', 'I', '_'});
        e.insert(e.end(), id.begin(), id.end());
        return e;
    }());
    EXPECT_EQ(b.device.packetsHandled, 2);
}

TEST(SimulatedDevice, SendsItsKeepAliveEverySecondUnlessSilent) {
    DeviceBench b;
    b.clock.Advance(3'000'000);
    // Three million units plus Receive's half million give exactly three keep-alive bytes.
    EXPECT_EQ(b.Receive(), (Bytes{0xFF, 0xFF, 0xFF}));
    b.device.settings.faults.silent = true;
    b.clock.Advance(3'000'000);
    EXPECT_TRUE(b.Receive().empty());
}

TEST(SimulatedDevice, StoresRecallsAndRefusesWhatItLacks) {
    DeviceBench b;
    b.device.Working().at(0, 2304).Value = 99;
    // Storing the working table into preset 4 is accepted with 'S'. The working value is then set
    // to 1, so a 99 read back can only come from the recall.
    b.Send(Packet({0xFE, StorePreset, 4, 0, 0, 0x23, 0x23}));
    b.Send(Packet({0xFE, StorePreset, 1, 0, 0, 0x23, 0x23})); // a named preset cannot be overwritten
    b.device.Working().at(0, 2304).Value = 1;
    b.Send(Packet({0xFE, ReadBlock, 4, 9, 0, 0x23, 0x23}));   // recalls preset 4
    b.Send(Packet({0xFE, ReadBlock, 15, 1, 0, 0x23, 0x23}));  // the dance part has no page 1
    const Bytes got = b.Receive();
    Bytes expected = DeviceFrame(Bytes{StorePreset, 'S'});
    for (const Bytes& f : {DeviceFrame(Bytes{StorePreset, 'N'})}) expected.insert(expected.end(), f.begin(), f.end());
    ASSERT_GT(got.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin()));
    EXPECT_EQ(got[expected.size() + 2], 0); // value 99 of address 2304: digits 0, 99
    EXPECT_EQ(got[expected.size() + 3], 99);
    EXPECT_EQ(b.device.currentPreset, 4);
    const Bytes refused = DeviceFrame(Bytes{ReadBlock, 'N'});
    // The refusal is the last frame received, so it is compared from the end backwards.
    EXPECT_TRUE(std::equal(refused.rbegin(), refused.rend(), got.rbegin()));
}

TEST(SimulatedDevice, UnpluggedItTakesNoReportsAndSendsNothing) {
    DeviceBench b;
    b.device.Unplug();
    Bytes r(65, 0);
    // While unplugged, a written report is rejected and no keep-alive goes out. After Replug, one
    // million units yield exactly one.
    EXPECT_FALSE(b.device.WriteOutputReport(r));
    b.clock.Advance(3'000'000);
    EXPECT_TRUE(b.Receive().empty());
    b.device.Replug();
    b.clock.Advance(1'000'000);
    EXPECT_EQ(b.Receive(), (Bytes{0xFF}));
}

// A private folder for a socket, removed with its contents however the test ends.
struct SocketFolder {
    std::filesystem::path path;
    SocketFolder() {
        // mkdtemp replaces the trailing XXXXXX in place. On failure path stays empty, which the
        // test asserts, and the destructor then removes nothing.
        char dir[] = "/tmp/orv-sock-XXXXXX";
        if (::mkdtemp(dir)) path = dir;
    }
    ~SocketFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The link over the socket backend against the socket server, in real time.
TEST(SocketBackend, CarriesTheLinkToADevicePlayedOnASocket) {
    const SocketFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string path = (folder.path / "dev.sock").string();

    SteadyClock clock;
    SimSettings settings;
    // The reduced model is chosen so the link's ReducedModel flag can be checked once the
    // handshake is done.
    settings.model = DeviceModel::Reduced;
    SimulatedDevice device(clock, settings);
    DevsimSocketServer server(path, device, clock);
    std::string error;
    ASSERT_TRUE(server.Listen(error)) << error;
    std::atomic<bool> stop{false};
    std::thread serving([&] { server.Run(stop); });

    SocketHidBackend backend(path);
    RealTimeLinkRig rig(backend, clock);
    // With automatic reading off, the only request after coming online is the one command the test
    // sends.
    rig.link.autoRead = AutoRead::Never;

    EXPECT_TRUE(rig.loop.RunUntil([&] { return rig.link.Online; }, 3'000'000));
    EXPECT_TRUE(rig.link.ReducedModel);
    EXPECT_TRUE(rig.link.SendCommand(ReadPresetNo, 0, 0));
    EXPECT_EQ(rig.link.Payload()[0], ReadPresetNo);
    EXPECT_TRUE(rig.ui.messages.empty());

    // The server thread is stopped and joined before the backend is closed.
    stop = true;
    serving.join();
    rig.usb.Close();
}

} // namespace
} // namespace orv::test
