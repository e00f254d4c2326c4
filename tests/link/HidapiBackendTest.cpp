// The hidapi backend as it runs against hardware (enumeration, two handles, the reader thread,
// report lengths from sysfs), with hidapi replaced by the stand-in of HidStandIn.cpp.
#include "DevsimSocketServer.h"
#include "HidStandIn.h"
#include "HidapiBackend.h"
#include "LinkRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
namespace standin = hidstandin;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kVid = SimulatedDevice::kVendorId;
constexpr std::uint16_t kPid = SimulatedDevice::kProductId;
// Its sysfs counterpart is the "hidraw3" folder written by WriteDescriptor, so the two names must
// change together.
const std::string kNode = "/dev/hidraw3";

// Waits in real time, up to two seconds, for the reader thread to get somewhere.
bool Eventually(const std::function<bool()>& done) {
    // The condition is checked before the deadline, so one that already holds returns true at
    // once; otherwise it is polled every millisecond and false comes back once two seconds have
    // passed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lays out 65 bytes: the report id, the payload length, the payload from byte 2, then zeros. The
// payload must fit in 63 bytes; Report(0x02, {0x41, 0x42}) gives 02 02 41 42 followed by 61 zeros.
Bytes Report(std::uint8_t id, Bytes payload) {
    Bytes r(65, 0);
    r[0] = id;
    r[1] = static_cast<std::uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), r.begin() + 2);
    return r;
}

// The device's end of a node: one report per packet.
void Send(int device, const Bytes& report) {
    // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE. A failed ASSERT
    // here only returns from Send, not from the calling test.
    ASSERT_EQ(::send(device, report.data(), report.size(), MSG_NOSIGNAL), static_cast<ssize_t>(report.size()));
}
Bytes Receive(int device) {
    // Waits at most two seconds for one packet; on a timeout or a failed recv it returns an empty
    // vector, which then fails the caller's comparison.
    pollfd p{device, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) return {};
    Bytes r(512);
    const ssize_t n = ::recv(device, r.data(), r.size(), 0);
    r.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return r;
}

// A global, because platform.access takes a plain function pointer that cannot carry state; SetUp
// puts it back to 0 for every test.
int accessErrno = 0; // what the access check reports: 0 for a node the user may open
// Behaves like access(2): 0 on success, otherwise -1 with errno set.
int FakeAccess(const char*, int) {
    if (accessErrno == 0) return 0;
    errno = accessErrno;
    return -1;
}

class HidapiBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset clears nodes and counters left behind by another test, so Opens and OpenHandles
        // count from zero.
        standin::Reset();
        // The folder name carries the process id and the test name, so concurrent test processes
        // never share a fake sysfs tree.
        sysfs = fs::temp_directory_path() /
                ("orv-sysfs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(sysfs);
        // The backend reads report descriptors below sysfsHidraw and asks platform.access about
        // permissions, so both are pointed at the test's own tree and check.
        platform.sysfsHidraw = sysfs.string();
        platform.access = FakeAccess;
        accessErrno = 0;
    }
    void TearDown() override {
        standin::Reset();
        fs::remove_all(sysfs);
    }
    void WriteDescriptor(const std::string& node, const Bytes& descriptor) {
        // Writes <sysfs>/<node>/device/report_descriptor, where the length expectations below show
        // the backend looks.
        fs::create_directories(sysfs / node / "device");
        std::ofstream(sysfs / node / "device" / "report_descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(descriptor.data()), static_cast<std::streamsize>(descriptor.size()));
    }

    fs::path sysfs;
    HidPlatform platform;
};

TEST_F(HidapiBackendTest, OpensTheMatchingDeviceTwiceWithTheReportLengthsOfItsDescriptor) {
    // Input report 2 of 32 bytes and output report 1 of 64 bytes, each with its report id.
    const Bytes vendorReports = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x85, 0x02, 0x95, 0x20,
                                 0x81, 0x02, 0x85, 0x01, 0x95, 0x40, 0x91, 0x02, 0xC0};
    const Bytes noReports = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0xC0};
    const struct {
        const char* what;
        const Bytes* descriptor; // nullptr: sysfs has none
        // The expected lengths count the report id byte: 32 + 1 = 33 and 64 + 1 = 65; 65 is also
        // the default.
        int input, output;
    } cases[] = {
        {"lengths from the descriptor", &vendorReports, 33, 65},
        {"no descriptor: the default length", nullptr, 65, 65},
        {"a descriptor without those reports: the default length", &noReports, 65, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without nodes and without the previous case's descriptor, so the
        // nullptr case really has no descriptor.
        standin::Reset();
        fs::remove_all(sysfs / "hidraw3");
        HidapiBackend backend(platform);
        // Before anything is plugged, opening fails with the not-found message.
        EXPECT_EQ(backend.Open(kVid, kPid), HidOpenResult::NotFound);
        EXPECT_EQ(backend.LastError(), "未找到设备");

        // Plugged first with another vendor id, so enumeration lists it before the match; since
        // two handles are open after Open succeeds, the backend passed over it.
        const int other = standin::Plug("/dev/hidraw1", 0x1234, kPid); // enumerated first, never opened
        const int device = standin::Plug(kNode, kVid, kPid);
        // The descriptor is written after plugging but before Open, which is when the lengths are
        // read.
        if (c.descriptor) WriteDescriptor("hidraw3", *c.descriptor);
        ASSERT_EQ(backend.Open(kVid, kPid), HidOpenResult::Opened);
        EXPECT_TRUE(backend.IsOpen());
        EXPECT_EQ(backend.InputReportLength(), c.input);
        EXPECT_EQ(backend.OutputReportLength(), c.output);
        EXPECT_EQ(standin::OpenHandles(), 2) << "one handle for writing, one for the reader thread";
        backend.Close();
        EXPECT_FALSE(backend.IsOpen());
        // Close releases both handles, the reader thread's included.
        EXPECT_EQ(standin::OpenHandles(), 0);
        ::close(device);
        ::close(other);
    }
}

TEST_F(HidapiBackendTest, CarriesTheLinkThroughAFullReadOfTheSimulatedDevice) {
    SteadyClock clock;
    SimulatedDevice device(clock);
    // Values unlike the defaults, so equal tables prove they were read from the device.
    device.Preset(5).at(0, 2304).Value = 66;
    device.Preset(5).at(1, 1024).Value = 42;
    device.Preset(5).at(0, 7).Gain = 77;
    device.currentPreset = 5;
    DevsimSocketServer server("", device, clock);
    // The server takes the device's end of the node's socket pair.
    server.Adopt(standin::Plug(kNode, kVid, kPid));
    std::atomic<bool> stop{false};
    std::thread serving([&] { server.Run(stop); });

    HidapiBackend backend(platform);
    RealTimeLinkRig rig(backend, clock);
    // Online, then the full read after connecting: preset query, ten menus, sixteen blocks.
    const bool read = rig.loop.RunUntil(
        [&] { return rig.link.Online && !rig.link.AutoReadPending && !rig.link.BulkRunning(); }, 5'000'000);
    // Teardown runs before any assertion. stop is set before the join, because the serving thread
    // was handed that flag.
    rig.link.Closing = true;
    rig.usb.Close();
    stop = true;
    serving.join();

    // Asserting only after the join matters: an early return would destroy a joinable std::thread,
    // which calls std::terminate.
    ASSERT_TRUE(read);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.ui.Texts()[0];
    EXPECT_EQ(rig.model.CurrentPreset, 5);
    EXPECT_TRUE(PresetEqual(device.Layout(), rig.model.ParamTable, device.Working()));
    EXPECT_EQ(rig.model.ParamTable.at(0, 2304).Value, 66);
    EXPECT_EQ(rig.model.ParamTable.at(1, 1024).Value, 42);
    EXPECT_EQ(rig.model.ParamTable.at(0, 7).Gain, 77);
    // Twenty-eight packets, which matches the lower bound on reports read below.
    EXPECT_EQ(device.packetsHandled, 1 + 1 + 10 + 16);
    EXPECT_GE(standin::ReportsRead(), 28) << "every reply came through the reader thread";
}

TEST_F(HidapiBackendTest, AnUnpluggedDeviceFailsUntilTheReopenFindsItAgain) {
    int device = standin::Plug(kNode, kVid, kPid);
    HidapiBackend backend(platform);
    ASSERT_EQ(backend.Open(kVid, kPid), HidOpenResult::Opened);
    // Each exchange checks both directions: a written report reaches the device unchanged, and a
    // report the device sends comes out of ReadReport once the reader thread has queued it.
    const auto exchange = [&] {
        const Bytes out = Report(0x01, {0xFE, 0x05});
        EXPECT_TRUE(backend.WriteReport(out));
        EXPECT_EQ(Receive(device), out);
        const Bytes in = Report(0x02, {0x41, 0x42});
        Send(device, in);
        Bytes got;
        EXPECT_TRUE(Eventually([&] { return backend.ReadReport(got); }));
        EXPECT_EQ(got, in);
    };
    exchange();
    // A device that answers is kept as it is by the periodic re-open.
    EXPECT_EQ(backend.Reopen(kVid, kPid), HidOpenResult::Opened);
    EXPECT_EQ(standin::Opens(), 2);

    standin::Unplug(kNode);
    ::close(device);
    // The reader's read returns -1: the device counts as failed, so the re-open looks for it
    // again, and does not find it.
    EXPECT_TRUE(Eventually([&] { return backend.Reopen(kVid, kPid) == HidOpenResult::NotFound; }));
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_FALSE(backend.WriteReport(Report(0x01, {0xFF})));
    EXPECT_EQ(standin::OpenHandles(), 0);

    // Plugged again under the same path, but as a new socket pair; the backend has to find it
    // again and open it twice.
    device = standin::Plug(kNode, kVid, kPid);
    EXPECT_EQ(backend.Reopen(kVid, kPid), HidOpenResult::Opened);
    EXPECT_EQ(standin::OpenHandles(), 2);
    exchange();
    backend.Close();
    ::close(device);
}

// Each report carries its index in bytes 2 and 3, high byte first; index 300, for example, travels
// as 01 2C.
TEST_F(HidapiBackendTest, AFullQueueDropsTheReportsThatArriveLate) {
    const int device = standin::Plug(kNode, kVid, kPid);
    HidapiBackend backend(platform);
    ASSERT_EQ(backend.Open(kVid, kPid), HidOpenResult::Opened);
    const int limit = static_cast<int>(HidapiBackend::kQueueLimit);
    const int sent = limit + 100;
    for (int i = 0; i < sent; ++i)
        Send(device, Report(0x02, {static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}));
    ASSERT_TRUE(Eventually([&] { return standin::ReportsRead() == sent; }));

    std::vector<int> kept;
    Bytes r;
    while (backend.ReadReport(r)) kept.push_back(r[2] << 8 | r[3]);
    std::vector<int> first(static_cast<std::size_t>(limit));
    std::iota(first.begin(), first.end(), 0);
    // The first kQueueLimit survive and the last hundred are lost, rather than the oldest being
    // pushed out.
    EXPECT_EQ(kept, first) << "the first " << limit << " reports, in order";

    // Drained, the queue takes reports again.
    Send(device, Report(0x02, {0xAB}));
    // Polled, since the new report must first pass through the reader thread.
    EXPECT_TRUE(Eventually([&] { return backend.ReadReport(r); }));
    EXPECT_EQ(r[2], 0xAB);
    backend.Close();
    ::close(device);
}

TEST_F(HidapiBackendTest, ADeviceThatCannotBeOpenedSaysWhy) {
    // The rule folders, the administrator's first; the rule is in none, in the package's, or in both.
    const fs::path etc = sysfs / "etc-rules", usr = sysfs / "usr-rules";
    fs::create_directories(etc);
    fs::create_directories(usr);
    // The order matters: when both folders hold the rule, the message names the one listed first.
    platform.udevRuleFolders = {etc.string(), usr.string()};
    const std::string replug =
        " 已安装：请拔下设备再重新插上。远程登录时，请将用户加入 plugdev 组并重新登录。";
    const struct {
        int accessErrno;
        std::vector<fs::path> rules; // the folders that hold the rule
        HidOpenResult result;
        std::string message;
    } cases[] = {
        {EACCES,
         {},
         HidOpenResult::NoPermission,
         "设备 /dev/hidraw3 存在但无权访问。请安装 udev 规则 60-orvanta.rules：软件包会把它装入 "
         "/usr/lib/udev/rules.d；从源码构建时，请将 packaging/60-orvanta.rules 复制到 /etc/udev/rules.d。"
         "然后拔下设备再重新插上。"},
        {EACCES,
         {usr},
         HidOpenResult::NoPermission,
         "设备 /dev/hidraw3 存在但无权访问。udev 规则 " + (usr / "60-orvanta.rules").string() + replug},
        {EACCES,
         {usr, etc},
         HidOpenResult::NoPermission,
         "设备 /dev/hidraw3 存在但无权访问。udev 规则 " + (etc / "60-orvanta.rules").string() + replug},
        {0, {}, HidOpenResult::Failed, "无法打开设备 /dev/hidraw3"},
        {EIO, {}, HidOpenResult::Failed, "无法打开设备 /dev/hidraw3"},
    };
    const int device = standin::Plug(kNode, kVid, kPid);
    // Every open of the node fails, so only the access check's answer and the rule files decide
    // each outcome.
    standin::RefuseOpen(kNode, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        accessErrno = c.accessErrno;
        // Rules from the previous case are removed, so only c.rules hold one.
        for (const fs::path& folder : {etc, usr})
            fs::remove(folder / kUdevRuleName);
        for (const fs::path& folder : c.rules)
            std::ofstream(folder / kUdevRuleName) << "# rule\n";
        // A fresh backend for each case, so LastError holds only this attempt's message.
        HidapiBackend backend(platform);
        EXPECT_EQ(backend.Open(kVid, kPid), c.result);
        EXPECT_EQ(backend.LastError(), c.message);
        EXPECT_FALSE(backend.IsOpen());
        // A failed open leaves no handle behind.
        EXPECT_EQ(standin::OpenHandles(), 0);
    }
    ::close(device);
}

} // namespace
} // namespace orv::test
