// Redraw cost of the skinned controls: a fader Refresh on every mouse move of a drag, and a flag
// button redraw. No picture may be decoded while they run: "decoded" counts every PNG decode of
// the process, whoever makes it.

#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "PngDecodeProbe.h"
#include "SkinAccessibility.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

using orv::MScrollBar;

struct FaderWindow {
    QWidget window;
    MScrollBar* fader = nullptr;

    explicit FaderWindow(int style) {
        window.resize(200, 260);
        fader = new MScrollBar(&window);
        orv::MScrollBarDesign d;
        d.ScrollBarType = 1;
        d.LabelID = 0;
        d.EQNormalStyle = style;
        fader->ApplyDesign(d);
        fader->SetForceShowFocus(true);
        fader->move(20, 20);
        window.show();
        QApplication::processEvents();
        fader->BkGround_Init();
    }
};

void Move(QWidget* w, QPointF pos) {
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Refresh alone, the position changing every time as it does during a drag.
void BM_FaderRefresh(benchmark::State& state) {
    FaderWindow fw(static_cast<int>(state.range(0)));
    const int decoded = orv::test::PngDecodes();
    int v = 10;
    for (auto _ : state) {
        v = v >= 370 ? 10 : v + 1;
        fw.fader->SetValue(static_cast<float>(v));
    }
    state.counters["decoded"] = orv::test::PngDecodes() - decoded;
}
BENCHMARK(BM_FaderRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One mouse move of a drag end to end: the move event, the new position, Refresh, and the copy of
// the back buffer to the window. Arg 1: with assistive technology listening, each step also works
// out what the fader reads and announces its new value.
void BM_FaderDragStep(benchmark::State& state) {
    static long announced = 0;
    if (state.range(0) == 1) orv::SetAccessibleEventSink([](QAccessibleEvent&) { ++announced; });
    FaderWindow fw(0);
    const int decoded = orv::test::PngDecodes();
    const float y0 = fw.fader->ThumbCoordinate();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(28, y0), fw.fader->mapToGlobal(QPointF(28, y0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fw.fader, &press);
    int dy = 0, step = 1;
    for (auto _ : state) {
        dy += step;
        if (dy > 60 || dy < -30) step = -step;
        Move(fw.fader, QPointF(28, y0 + dy));
        fw.fader->repaint();
    }
    state.counters["decoded"] = orv::test::PngDecodes() - decoded;
    state.counters["announced"] = static_cast<double>(announced);
    orv::SetAccessibleEventSink(nullptr);
    announced = 0;
}
BENCHMARK(BM_FaderDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A flag button changing state and redrawing, then painting.
void BM_ButtonRedraw(benchmark::State& state) {
    QWidget window;
    window.resize(120, 60);
    auto* b = new orv::MBtnFlag(&window);
    b->SetPNGIndexStr(QStringLiteral("190,191"));
    b->SetActionType(0);
    b->move(10, 10);
    window.show();
    QApplication::processEvents();
    b->BkGround_Init();
    const int decoded = orv::test::PngDecodes();
    int v = 0;
    for (auto _ : state) {
        v ^= 1;
        b->SetValue(v);
        b->repaint();
    }
    state.counters["decoded"] = orv::test::PngDecodes() - decoded;
    state.counters["shown"] = window.isVisible() && b->isVisible();
}
BENCHMARK(BM_ButtonRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
