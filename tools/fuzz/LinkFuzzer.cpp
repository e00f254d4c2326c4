// libFuzzer target: device bytes into the link's frame assembly, reply payloads into the bulk
// read and the block decoder, and editor bytes into the simulated device's packet parser.
#include "FuzzSupport.h"
#include "SimulatedDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

using namespace orv;

// Replies to each packet with the next slice of the fuzz input.
struct FuzzRig : LinkTransport, LinkHost {
    ParamModel model;
    MenuVisibility visibility;
    fuzz::QuietUserInterface ui;
    NullLinkWindow window;
    Communications link{model, visibility, *this, *this, ui, window};
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::deque<std::vector<std::uint8_t>> pending;
    bool timer = false;

    FuzzRig() { InitParamTable(model); }
    bool SendData(std::span<const std::uint8_t> d) override {
        if (d.size() > 1 && size > 0) {
            const std::size_t n = std::min<std::size_t>(data[0], size - 1);
            pending.emplace_back(data + 1, data + 1 + n);
            data += n + 1;
            size -= n + 1;
        }
        return true;
    }
    void ProcessEvents() override {
        if (!pending.empty()) {
            auto chunk = std::move(pending.front());
            pending.pop_front();
            link.OnReceive(chunk);
        } else if (timer) {
            timer = false;
            link.OnReplyTimer();
        } else {
            link.BaseTick();
        }
    }
    void StartReplyTimer(int) override { timer = true; }
    void StopReplyTimer() override { timer = false; }
};

FuzzRig& Rig() {
    static FuzzRig* rig = new FuzzRig;
    return *rig;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0] % 4;
    ++data;
    --size;
    FuzzRig& rig = Rig();
    rig.link.Online = false;
    rig.link.RxPos = 0;
    switch (mode) {
    case 0: // raw device bytes, offline and online
        rig.link.OnReceive({data, size});
        rig.link.Online = true;
        rig.link.OnReceive({data, size});
        rig.link.Disconnect();
        break;
    case 1: { // replies to a whole read
        rig.link.Online = true;
        rig.data = data;
        rig.size = size;
        rig.link.ReadPreset(size % 10, true, ReadBlock);
        rig.link.Disconnect();
        rig.pending.clear();
        break;
    }
    case 2: { // one block payload against every page layout
        RecordTable& t = rig.model.StagingTable;
        for (int page = 0; page < kPageCount; ++page)
            DecodeBlock({data, size}, rig.model.ParamTable, t, page % 2, {rig.model.PageFirstAddr[page], rig.model.PageLastAddr[page]}, page);
        break;
    }
    case 3: { // editor bytes into the simulated device, cut into reports
        static VirtualClock clock;
        static SimulatedDevice* device = new SimulatedDevice(clock);
        std::vector<std::uint8_t> report(65, 0), out;
        for (std::size_t at = 0; at < size; at += 63) {
            const std::size_t n = std::min<std::size_t>(63, size - at);
            report.assign(65, 0);
            report[0] = 1;
            report[1] = static_cast<std::uint8_t>(n);
            std::copy_n(data + at, n, report.begin() + 2);
            device->WriteOutputReport(report);
        }
        clock.Advance(1'000'000);
        while (device->ReadInputReport(out)) {
        }
        break;
    }
    }
    return 0;
}
