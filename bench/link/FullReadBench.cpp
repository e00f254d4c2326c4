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

#include <algorithm>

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
    double bestMs = 0;
    for (auto _ : state) {
        const long before = device.reportsIn + device.reportsOut;
        const std::int64_t start = clock.NowUs();
        const ReadResult r = link.ReadPreset(0, true, ReadBlock);
        const double ms = static_cast<double>(clock.NowUs() - start) / 1000.0;
        bestMs = bestMs == 0 ? ms : std::min(bestMs, ms);
        reports = device.reportsIn + device.reportsOut - before;
        if (r != ReadResult::Complete) state.SkipWithError("the read did not complete");
    }
    // The budget: 1.5 ms for every report, of which the wire itself takes 1 ms. The best read
    // is judged, since the machine may be busy with other work during some of them.
    const double budgetMs = 1.5 * static_cast<double>(reports);
    const bool within = bestMs <= budgetMs;
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["budget_ms"] = budgetMs;
    state.counters["best_ms"] = bestMs;
    state.counters["within_budget"] = within ? 1 : 0;
    state.counters["messages"] = ui.messages;
    state.SetLabel(within ? "PASS: best read within the budget" : "FAIL: best read over the budget");
}
BENCHMARK(BM_FullReadAfterConnect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace orv
