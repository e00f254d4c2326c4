#include "CliRun.h"
#include "DevsimSocketServer.h"
#include "LinkRig.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "SimulatedDevice.h"
#include "SocketHidBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// orvanta-cli against a device played on a socket by this test, so that the device can be
// given contents the command-line simulator cannot.
struct SocketDevice {
    TempDir dir;
    SteadyClock clock;
    SimulatedDevice device{clock};
    std::unique_ptr<DevsimSocketServer> server;
    std::atomic<bool> stop{false};
    std::thread serving;

    void Serve() {
        server = std::make_unique<DevsimSocketServer>((dir / "dev.sock").string(), device, clock);
        std::string error;
        ASSERT_TRUE(server->Listen(error)) << error;
        serving = std::thread([this] { server->Run(stop); });
    }
    // Stops serving, after which the test may read the device.
    void Stop() {
        stop = true;
        if (serving.joinable()) serving.join();
    }
    ~SocketDevice() { Stop(); }
};

TEST(DeviceCli, ABackupThatFailsPartWayWritesNoFile) {
    SocketDevice d;
    // A byte in preset 3 that no frame can carry: the device's answer to that block never arrives.
    d.device.Preset(3).at(0, 0).BandType = 0xFF;
    d.device.keepPackets = true;
    d.Serve();
    const fs::path out = d.dir / "backup";
    const CliResult r = RunCli("device backup backup --hid-socket dev.sock --reply-timeout 0.05", d.dir.path());
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("reading preset 3 failed"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out / "POP.orv02")) << "presets read before the failure are not saved on their own";
    EXPECT_FALSE(fs::exists(out)) << "no folder is made for a backup that failed";

    // Presets 0, 1 and 2 were read whole (16 blocks each, the dance part as preset + 11), then
    // the first block of preset 3 went out nine times.
    d.Stop();
    std::array<int, kPresetCount> blocks{};
    int lastPreset = -1;
    for (const auto& p : d.device.packets)
        if (p[1] == ReadBlock) blocks.at(static_cast<std::size_t>(lastPreset = p[2] % kDancePresetOffset))++;
    EXPECT_EQ(blocks, (std::array<int, kPresetCount>{16, 16, 16, 9}));
    EXPECT_EQ(lastPreset, 3);
}

TEST(DeviceCli, AWriteWhoseReadBackDiffersFailsVerification) {
    SocketDevice d;
    d.device.settings.faults.forgetsWrites = true;
    d.Serve();
    ParamModel m;
    InitParamTable(m);
    m.ParamTable.at(0, 2304).Value = 33;
    ASSERT_TRUE(WritePresetFile((d.dir / "p.orv02").string(), m.ParamTable));
    const CliResult r = RunCli("device write p.orv02 --preset 6 --hid-socket dev.sock", d.dir.path());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("verification failed: address 2304 differs"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("verified"), std::string::npos) << r.out;
}

TEST(DeviceCli, AFileWithAValueNoPacketCanCarryIsAFileErrorAndNothingIsWritten) {
    SocketDevice d;
    d.Serve();
    ParamModel m;
    InitParamTable(m);
    // A filter type the file format accepts but that would put a framing byte into the block.
    m.ParamTable.at(1, 1034).BandType = 0xFE;
    ASSERT_TRUE(m.ParamTable.at(0, 1034).IsBand());
    ASSERT_TRUE(WritePresetFile((d.dir / "bad.orv02").string(), m.ParamTable));
    const CliResult r = RunCli("device write bad.orv02 --preset 6 --hid-socket dev.sock", d.dir.path());
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("1034"), std::string::npos) << r.err;
    EXPECT_EQ(d.device.packetsHandled, 0) << "no block of the preset was written";
}

// The simulator of the command line proves, changes and signs off passwords like the device, and no
// password or digit of one appears in what it writes or in its folder.
TEST(DeviceCli, TheSimulatorKeepsPasswordsOutOfItsOutput) {
    TempDir dir;
    const std::string socket = (dir / "dev.sock").string();
    CliResult served;
    std::thread simulator(
        [&] { served = RunCli("devsim --socket dev.sock --duration 3 --admin-password 581470 --lock-password 3692", dir.path()); });
    SteadyClock clock;
    SocketHidBackend backend(socket);
    RealTimeLinkRig rig(backend, clock);
    rig.link.autoRead = AutoRead::Never;
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.link.Online; }, 2'500'000));
    auto verdict = [&](const char* digits, int kind, int form) {
        EXPECT_TRUE(rig.link.StoreDigits(digits, 0));
        EXPECT_TRUE(rig.link.SendCommand(PasswordCommand, kind, form));
        return rig.link.Payload()[1] == 'S';
    };
    EXPECT_TRUE(verdict("581470", 2, 0));
    EXPECT_FALSE(verdict("3691", 0, 0));
    EXPECT_TRUE(verdict("36927413", 0, 1));
    EXPECT_TRUE(verdict("7413", 0, 0));
    EXPECT_TRUE(verdict("", 2, 2));
    rig.usb.Close();
    simulator.join();
    EXPECT_EQ(served.exitCode, 0) << served.err;
    EXPECT_NE(served.out.find("serving on dev.sock"), std::string::npos) << served.out;
    std::string written = served.out + served.err;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.is_regular_file()) written += Slurp(entry.path());
    for (const char* secret : {"581470", "3692", "3691", "7413"}) EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

} // namespace
} // namespace orv::test
