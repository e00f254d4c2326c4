#include "HidBackend.h"
#include "LinkHost.h"
#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "PacketCodec.h"
#include "SkinImageCache.h"
#include "UserInterface.h"
#include "frmEQ.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace orv {
namespace {

// A device that takes every report and never answers: the window only talks to it.
class QuietBackend final : public HidBackend {
public:
    HidOpenResult Open(std::uint16_t, std::uint16_t) override {
        open_ = true;
        return HidOpenResult::Opened;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int InputReportLength() const override { return 65; }
    int OutputReportLength() const override { return 65; }
    bool WriteReport(std::span<const std::uint8_t>) override { return true; }
    bool ReadReport(std::vector<std::uint8_t>&) override { return false; }

private:
    bool open_ = false;
};

// Confirms each packet at once, so that an edit is measured without the device's reply time.
class InstantReplyHost final : public LinkHost {
public:
    Communications* link = nullptr;
    void ProcessEvents() override {
        static const std::uint8_t kReply[] = {0xFE, 4, 0x01, 0x03};
        link->OnReceive(kReply);
    }
    void StartReplyTimer(int) override {}
    void StopReplyTimer() override {}
};

class SilentUi final : public UserInterface {
public:
    MessageAnswer ShowMessage(const std::string&, MessageIcon, MessageButtons) override { return MessageAnswer::No; }
    std::string AskOpenPath(const FileDialogRequest&) override { return {}; }
    std::string AskSavePath(const FileDialogRequest&) override { return {}; }
};

// The window's surroundings: no device traffic, no dialogs, a screen 1024 pixels high.
struct Surroundings {
    QuietBackend backend;
    InstantReplyHost host;
    SilentUi ui;
    QTemporaryDir folder;

    EditorEnvironment Environment() {
        EditorEnvironment env;
        env.backend = &backend;
        env.linkHost = &host;
        env.ui = &ui;
        env.screenHeight = 1024;
        env.programFolder = folder.path();
        return env;
    }
};

struct Bench : Surroundings {
    std::unique_ptr<frmEQ> window;

    Bench() {
        window = std::make_unique<frmEQ>(Environment());
        host.link = &window->Link();
        window->show();
        QCoreApplication::processEvents();
    }
    ~Bench() { window->Link().Closing = true; }
};

// Load, first activation and the first paint of the whole window, off screen.
void BM_LoadActivateAndFirstPaint(benchmark::State& state) {
    Surroundings around;
    for (auto _ : state) {
        frmEQ window(around.Environment());
        window.show();
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        window.Link().Closing = true;
    }
}
BENCHMARK(BM_LoadActivateAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

// A click on a page button, the switch and the painted window; the pages take turns.
void BM_ChangePageClickToPaint(benchmark::State& state) {
    Bench b;
    const int pages[] = {0, 1, 3, 4, 7};
    int k = 0;
    for (auto _ : state) {
        MBtnFlag* button = b.window->Controls().cmdPage[pages[k++ % 5]];
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        b.window->repaint();
    }
}
BENCHMARK(BM_ChangePageClickToPaint)->Unit(benchmark::kMillisecond);

// A band fader moved during a drag, online: undo burst, table write, band update, packet built and
// handed to the transport. Arg 1 ends the burst before each edit, so each records an undo step.
void BM_SliderEditThroughTheHandler(benchmark::State& state) {
    Bench b;
    Communications& link = b.window->Link();
    b.window->Usb().Connect();
    link.Online = true;
    MScrollBar* fader = b.window->Controls().SliderAt(5);
    const bool stepEachTime = state.range(0) == 1;
    float value = 260;
    for (auto _ : state) {
        if (stepEachTime) b.window->Undo().EndBurst();
        value = value == 260 ? 270 : 260;
        fader->SetValue(value);
        fader->RaiseEventScroll();
    }
    state.SetLabel(stepEachTime ? "an undo step each edit" : "one burst");
}
BENCHMARK(BM_SliderEditThroughTheHandler)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A graph key from its event to the redraw and the coalesced send: Up and Down in turn on a band of
// the music page, online. Arg 1 ends the undo burst before each key, so each records an undo step.
void BM_GraphKeyStep(benchmark::State& state) {
    Bench b;
    b.window->Usb().Connect();
    b.window->Link().Online = true;
    GraphWidget& graph = b.window->Graph();
    graph.Response().SelectAndUpdateBand(3);
    const bool stepEachTime = state.range(0) == 1;
    bool up = true;
    for (auto _ : state) {
        if (stepEachTime) b.window->Undo().EndBurst();
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&graph, &key);
        up = !up;
        // The one-shot redraw timer's tick: the frame composed, the band sent; then the copy to the screen.
        if (graph.tmrDrawWave().isActive()) graph.DrawWaveTick();
        graph.repaint();
    }
    state.SetLabel(stepEachTime ? "an undo step each key" : "one burst");
}
BENCHMARK(BM_GraphKeyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step of a resize drag: the new size, the bands laid out, the graph's layers and curves for the
// new size, and the whole window painted. Width and height change by a few pixels each step.
void BM_ResizeStep(benchmark::State& state) {
    Bench b;
    int k = 0;
    for (auto _ : state) {
        const int step = k++ % 20;
        const int offset = 4 * (step < 10 ? step : 20 - step);
        b.window->resize(980 + offset, 772 + offset);
        QCoreApplication::processEvents();
        b.window->repaint();
    }
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMillisecond);

// The whole process `orvanta --screenshot`: start, load, paint, write the PNG, exit.
void BM_ScreenshotProcess(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string cmd = "QT_QPA_PLATFORM=offscreen '" ORVANTA_EDITOR "' --screenshot '" +
                            folder.path().toStdString() + "/shot.png' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("orvanta --screenshot failed");
    }
}
BENCHMARK(BM_ScreenshotProcess)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
} // namespace orv

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orv::SkinImageCache::Instance().Load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
