// The full read after connecting (current preset, ten menus, sixteen blocks), in real time,
// against the simulated device with 1 ms per HID report.
#include "Communications.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "PollLoop.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "USB_Comm.h"
#include "UserInterface.h"

#include <benchmark/benchmark.h>

namespace orv {
namespace {

class SilentUserInterface final : public UserInterface {
public:
    int messages = 0;
    MessageAnswer ShowMessage(const std::string&, MessageIcon, MessageButtons) override {
        ++messages;
        return MessageAnswer::Ok;
    }
    std::string AskOpenPath(const FileDialogRequest&) override { return {}; }
    std::string AskSavePath(const FileDialogRequest&) override { return {}; }
};

void BM_FullReadAfterConnect(benchmark::State& state) {
    SteadyClock clock;
    SimulatedDevice device(clock);
    SimulatedHidBackend backend(device);
    USB_Comm usb(backend);
    PollLoop loop = PollLoop::RealTime(clock, 0); // wakes exactly when the device's next report is due
    ParamModel model;
    InitParamTable(model);
    MenuVisibility visibility;
    SilentUserInterface ui;
    NullLinkWindow window;
    Communications link(model, visibility, usb, loop, ui, window);
    link.autoRead = AutoRead::Never;
    usb.DataArrival = [&](std::span<const std::uint8_t> b) { link.OnReceive(b); };
    loop.Attach(&link, &usb);
    if (!loop.RunUntil([&] { return link.Online; }, 3'000'000)) {
        state.SkipWithError("the simulated device did not answer");
        return;
    }

    long reports = 0;
    for (auto _ : state) {
        const long before = device.reportsIn + device.reportsOut;
        const ReadResult r = link.ReadPreset(0, true, ReadBlock);
        reports = device.reportsIn + device.reportsOut - before;
        if (r != ReadResult::Complete) state.SkipWithError("the read did not complete");
    }
    const double budgetMs = 1.5 * static_cast<double>(reports);
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["budget_ms"] = budgetMs;
    state.counters["messages"] = ui.messages;
}
BENCHMARK(BM_FullReadAfterConnect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace orv
