/*
 * Drives the graph widget with synthetic mouse events and hand-run timer ticks, then checks what
 * reaches the response model, the parameter table, the window recorder and the address sender. A
 * press picks a band by its marker. A left-button move drags frequency and gain, and a
 * right-button move steps Q or slope. Each drag is written to the table and queued for a single
 * send, which goes out only when the timers run. RunTimers takes the place of the event loop, so
 * each test decides when redraws and sends happen. The timer tests tick the widget directly to
 * check the fade, the marker pulse, resizing and the shown frame.
 */
#include "GraphFixture.h"

#include "GraphLevels.h"

#include <QCoreApplication>
#include <QTest>

#include <QMouseEvent>
#include <functional>

namespace orv::test {
namespace {

// Builds the event with both local and global positions and delivers it with sendEvent, so the
// widget has handled it before the helper returns; no real pointer or event loop is involved.
void Mouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}
void Press(QWidget& w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    // A press reports the button both as the cause of the event and as held.
    Mouse(w, QEvent::MouseButtonPress, pos, b, b);
}
void Move(QWidget& w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    // A move has no causing button, only the one held, as during a real drag; with the default
    // left button it is a frequency-and-gain drag.
    Mouse(w, QEvent::MouseMove, pos, Qt::NoButton, b);
}
void Release(QWidget& w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    // After a release no button is held.
    Mouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
}

using GraphSelect = GraphFixture;

TEST_F(GraphSelect, HitRadiusIsThirteenPixelsEachWay) {
    const int target = 7;
    // The other bands are switched off so their markers cannot take a press meant for band 7.
    IsolateBand(target);
    const QPoint m = MarkerOf(target);
    struct Case {
        int dx, dy;
        bool hit;
    };
    // The hit area is a square, not a circle: (-13, 13) is about 18 pixels away on the diagonal
    // and still hits, while 14 pixels straight out on either axis misses.
    for (const Case c : {Case{13, 0, true}, Case{14, 0, false}, Case{-13, 13, true}, Case{0, -14, false},
                         Case{-14, 0, false}, Case{0, 13, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Reload(); // selection back to band 0
        ASSERT_EQ(response().SelectedBand(), 0);
        Press(*graph, m + QPoint(c.dx, c.dy));
        // A hit starts a drag at once; a miss neither drags nor changes the selection.
        EXPECT_EQ(graph->DragUnderWay(), c.hit);
        EXPECT_EQ(response().SelectedBand(), c.hit ? target : 0);
        // Released at the marker, so each case ends any drag it started before the next Reload.
        Release(*graph, m);
    }
}

TEST_F(GraphSelect, SwitchedOffBandsCannotBePicked) {
    IsolateBand(7);
    const QPoint m = MarkerOf(3);
    ASSERT_TRUE(band(3).IsOff());
    // Band 3's marker still has a position, but as the band is off it is skipped: nothing is
    // selected and band 0 stays selected.
    EXPECT_FALSE(graph->SelectBandAt(m.x(), m.y()));
    EXPECT_EQ(response().SelectedBand(), 0);
}

TEST_F(GraphSelect, LockedGraphIgnoresPressesAndDrawsNoReadout) {
    // Automatic mode control plus the per-mode flag on band 0's slot-0 record is the setup this
    // test uses to lock the graph; the assert below confirms the lock.
    model.AutoModeControl = 1;
    model.ParamTable.at(0, band(0).Address).PerMode = kTrue16;
    IsolateBand(7);
    ASSERT_TRUE(response().GraphLocked());
    const QPoint m = MarkerOf(7);
    Press(*graph, m);
    EXPECT_FALSE(graph->DragUnderWay());
    EXPECT_EQ(response().SelectedBand(), 0);

    // Only the picture requests made by this redraw are counted.
    pictures.requests.clear();
    graph->DrawGraph();
    // Every band, switched off or not, gets the locked marker picture, and no band gets the normal
    // one.
    EXPECT_EQ(pictures.Requests(GraphPictures::kMarkerLocked), response().Bands().BandCount);
    EXPECT_EQ(pictures.MarkerRequests(), 0);
    EXPECT_TRUE(graph->Renderer().LastReadout().empty());
    // The total curve is grey, not yellow.
    const int i = 600;
    // Sample 600 of the total curve is mapped to its row with DbToY and rounded half to even;
    // column i + 40 shifts the sample by the 40-pixel left edge given in the drag test's comment.
    const int y = RoundHalfEven(DbToY(response().Geometry(), response().TotalCurve()[i]));
    const QColor onTotal = graph->Renderer().FrameLayer().pixelColor(i + 40, y);
    // Grey means red close to blue. Yellow would have high red and little blue, so the difference
    // check is what tells the two apart.
    EXPECT_GT(onTotal.red(), 60);
    EXPECT_LE(std::abs(onTotal.red() - onTotal.blue()), 25) << onTotal.name().toStdString();
}

using GraphDrag = GraphFixture;

// One commit scenario. mode is the current mode (0 singing, 1 dance, as the case names show), and
// perMode is the flag set in both slots of the band's record. The two booleans say which slots the
// drag must write: slot 0 for singing, slot 1 for dance.
struct DragCase {
    const char* name;
    int mode;
    bool perMode;
    bool writesSinging, writesDance;
};

class GraphDragCommit : public GraphFixture, public ::testing::WithParamInterface<DragCase> {};

// A drag writes the band to its slider and to the table: in the current mode's slot, and in the
// other mode's slot too when both modes share the band. The band is sent once.
TEST_P(GraphDragCommit, WritesTheBandToSliderAndTableAndSendsItOnce) {
    const DragCase& c = GetParam();
    const int target = 7;
    const int addr = band(target).Address;
    model.CurrentMode = c.mode;
    for (int slot : {0, 1})
        model.ParamTable.at(slot, addr).PerMode = c.perMode ? kTrue16 : kFalse16;
    IsolateBand(target);
    // Snapshot of both slots, used to show that an unwritten slot keeps every band field.
    const ParamRecord before[2] = {model.ParamTable.at(0, addr), model.ParamTable.at(1, addr)};
    const QPoint to(500, 80);
    Press(*graph, MarkerOf(target));
    // The press lands on the marker itself, so a drag must have started.
    ASSERT_TRUE(graph->DragUnderWay());
    Move(*graph, to);

    // x 500 is 469 Hz (275.25 pixels a decade from 10 Hz at x 40): the next table frequency is
    // 472 Hz, index 166. y 80 is +5.3 dB (0 dB at y 115, 43 dB over 282 pixels): gain code 303.
    EXPECT_EQ(band(target).FreqIndex, 166);
    EXPECT_EQ(band(target).GainOrType, 303);
    for (int slot : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const ParamRecord& r = model.ParamTable.at(slot, addr);
        if (slot == 0 ? c.writesSinging : c.writesDance) {
            EXPECT_EQ(r.FreqIndex, 166);
            EXPECT_EQ(r.Gain, 303);
            // The written slot receives the whole band, so Q and alternate Q are checked along
            // with frequency and gain.
            EXPECT_EQ(r.QIndex, 16);
            EXPECT_EQ(r.AltQIndex, 10);
        } else {
            // SameBandFields compares the band's fields only, so an untouched slot must equal its
            // snapshot in all of them.
            EXPECT_TRUE(r.SameBandFields(before[slot]));
        }
    }
    ASSERT_FALSE(window.bandWrites.empty());
    const auto& w = window.bandWrites.back();
    // The window numbers faders from one, so band 7 is fader 8.
    EXPECT_EQ(w.fader, target + 1);
    EXPECT_EQ(w.freq, 166);
    EXPECT_EQ(w.value, 303);
    EXPECT_EQ(w.q, 16);
    EXPECT_EQ(w.sQ, 10);
    // One drag counts as one undo step, however many moves it contains.
    EXPECT_EQ(window.undoBursts, 1);
    // During the move the send is only queued. PendingSendBand holds the band until the timers
    // run, and 255 is what it reads once nothing is pending.
    EXPECT_EQ(model.PendingSendBand, target);

    RunTimers();
    // One packet, to the band's address, even though the shared case wrote both slots.
    EXPECT_EQ(sender.sent, std::vector<int>{addr});
    EXPECT_EQ(model.PendingSendBand, 255);
    Release(*graph, to);
    EXPECT_FALSE(graph->DragUnderWay());
    // Releasing ends the drag and starts the idle timer, which the timer tests show is a 700 ms
    // single shot.
    EXPECT_TRUE(graph->tmrNoOper().isActive());
}

INSTANTIATE_TEST_SUITE_P(GraphDrag, GraphDragCommit,
                         ::testing::Values(DragCase{"PerModeBandInSingingMode", 0, true, true, false},
                                           DragCase{"PerModeBandInDanceMode", 1, true, false, true},
                                           DragCase{"SharedBand", 0, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphDrag, BurstOfMovesSendsAtMostOnePacketPerRedraw) {
    const int target = 7;
    IsolateBand(target);
    Press(*graph, MarkerOf(target));
    int redraws = 0;
    // Each timeout of the draw timer counts as one redraw.
    QObject::connect(&graph->tmrDrawWave(), &QTimer::timeout, [&] { ++redraws; });
    for (int k = 0; k < 100; ++k)
        Move(*graph, QPoint(200 + k * 5, 60 + k));
    RunTimers();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(sender.sent.size(), 1u);

    // Redraws between the moves: still never more packets than redraws.
    for (int k = 0; k < 100; ++k) {
        Move(*graph, QPoint(700 - k * 3, 200 - k));
        // Timers run after every tenth move: ten runs here plus the single run above give 11
        // redraws. The run after the loop finds nothing to do, because move 99 was already
        // followed by a run.
        if (k % 10 == 9) RunTimers();
    }
    RunTimers();
    EXPECT_EQ(redraws, 11);
    EXPECT_EQ(sender.sent.size(), 11u);
    // Every packet goes to the dragged band's address.
    EXPECT_EQ(sender.sent, std::vector<int>(sender.sent.size(), band(target).Address));
}

TEST_F(GraphDrag, MovesDuringASendWaitForThePacketInFlight) {
    // A link that lets events run while it waits for the reply, as the window's does.
    class WaitingSender final : public AddressSender {
    public:
        // Called from inside SendAddress, as a reply wait that processes events would call it; the
        // test uses it to move and redraw in the middle of a send.
        std::function<void()> whileWaiting;
        // depth counts nested SendAddress calls and deepest records the most seen, so a send
        // started while another is in flight would show up as 2.
        int depth = 0, deepest = 0;
        std::vector<int> sent;
        bool IsOnline() const override { return true; }
        bool SendAddress(int addr) override {
            sent.push_back(addr);
            deepest = std::max(deepest, ++depth);
            if (whileWaiting) whileWaiting();
            --depth;
            return true;
        }
    } link;
    // A separate widget, because this test needs the waiting link as its sender in place of the
    // fixture's sender.
    auto g = std::make_unique<GraphWidget>(model, nullptr, link, pictures, &window);
    g->PrepareGraph(QSize(kWidth, kHeight), 1.0);
    g->Response().RecomputeAllBands(false);
    // Switches off every other EQ band in both slots by hand and recomputes, so only band 7's
    // marker can take the press.
    for (int n = 0; n < g->Response().Bands().BandCount; ++n)
        if (n != 7 && g->Response().Bands()[n].IsEqBand())
            for (int slot : {0, 1})
                model.ParamTable.at(slot, g->Response().Bands()[n].Address).BandOff = kTrue16;
    g->Response().RecomputeAllBands(false);
    const EqBand& b = g->Response().Bands()[7];
    Press(*g, QPoint(RoundHalfEven(g->Renderer().MarkerX(b)), g->Renderer().MarkerY(b)));
    int moves = 0;
    link.whileWaiting = [&] {
        // Only the first three waits inject a move; later sends run without one, which lets the
        // chain end.
        if (moves++ >= 3) return;
        Move(*g, QPoint(300 + moves * 10, 100));
        // A redraw inside the wait must not start a second send while the first is still in
        // flight.
        g->DrawWaveTick(); // a redraw inside the wait
    };
    Move(*g, QPoint(300, 100));
    // Real waiting, up to 20 rounds of 5 ms, because this widget's timers run on the Qt event
    // loop; it stops early once the draw timer is idle and four sends are in.
    for (int k = 0; k < 20 && (g->tmrDrawWave().isActive() || link.sent.size() < 4); ++k)
        QTest::qWait(5);
    EXPECT_EQ(link.deepest, 1);
    EXPECT_EQ(link.sent.size(), 4u); // the first move, then each move made during the previous send
    // Nothing is left pending after the last packet.
    EXPECT_EQ(model.PendingSendBand, 255);
}

TEST_F(GraphDrag, OfflineDragSendsNothingAndClearsThePendingBand) {
    // With the sender offline, the queued send is dropped and the pending band is cleared.
    sender.online = false;
    IsolateBand(7);
    Press(*graph, MarkerOf(7));
    Move(*graph, QPoint(400, 100));
    RunTimers();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(model.PendingSendBand, 255);
}

TEST_F(GraphDrag, CrossoverPairFollowsOnlyInFrequencyWithinItsRangeAndSendsItsFrequencyAddress) {
    Show(SubOut);
    IsolateBand(-1);
    int lowPass = -1;
    for (int n = 0; n < response().Bands().BandCount; ++n)
        if (band(n).Kind == 3 && band(n).IsCrossoverPair()) lowPass = n;
    ASSERT_GE(lowPass, 0);
    // The pair's frequency is stored one address after its type record, and that address is the
    // one sent.
    const int freqAddr = band(lowPass).Address + 1;
    Press(*graph, MarkerOf(lowPass));
    ASSERT_EQ(response().SelectedBand(), lowPass);
    const int gainBefore = band(lowPass).GainOrType;
    // Aims well above the allowed range, at 1000 Hz and near the top, so the test covers both the
    // clamp and the unchanged type field.
    Move(*graph, QPoint(RoundHalfEven(response().Geometry().FreqToX(1000.0f)), 20));
    EXPECT_EQ(band(lowPass).FreqIndex, 143); // the sub output's low-pass tops out at 303 Hz
    EXPECT_EQ(band(lowPass).GainOrType, gainBefore);         // the filter type stays
    EXPECT_EQ(model.ParamTable.at(0, freqAddr).Value, 143);
    ASSERT_FALSE(window.filterWrites.empty());
    // The window receives a filter write for fader lowPass + 1 with index 143.
    EXPECT_EQ(window.filterWrites.back(), std::make_pair(lowPass + 1, 143));
    RunTimers();
    EXPECT_EQ(sender.sent, std::vector<int>{freqAddr});
}

// One right-button scenario. bandType and startSlope are written to both slots first; the fields
// below hold the expected results after the forward moves and after the jump back.
struct QDragCase {
    const char* name;
    int bandType, startSlope;
    int q30, slope30;     // after thirty one-pixel moves to the right
    int qBack, slopeBack; // after one jump of thirty pixels back
};

class GraphQDrag : public GraphFixture, public ::testing::WithParamInterface<QDragCase> {};

// A right-button drag steps the Q of a peaking band, and the slope of a shelf (up to 28), once
// each time the pointer is more than five pixels past the last step; frequency and gain stay.
TEST_P(GraphQDrag, StepsOnlyEveryFivePixels) {
    const QDragCase& c = GetParam();
    for (int slot : {0, 1}) {
        ParamRecord& r = model.ParamTable.at(slot, band(7).Address);
        // Written to both slots, so the band reads the same whichever mode is current.
        r.BandType = static_cast<std::uint8_t>(c.bandType);
        r.AltQIndex = static_cast<std::uint8_t>(c.startSlope);
    }
    IsolateBand(7);
    ASSERT_EQ(band(7).QIndex, 16);
    const QPoint m = MarkerOf(7);
    const EqBand before = band(7);
    const ParamRecord& record = model.ParamTable.at(0, before.Address);
    // The right button starts a Q drag instead of a frequency drag.
    Press(*graph, m, Qt::RightButton);
    ASSERT_TRUE(graph->QDragUnderWay());
    // A step happens whenever the pointer is more than five pixels past the last step, so thirty
    // one-pixel moves step at 6, 12, 18, 24 and 30. Those five steps take a peaking band's Q from
    // 16 to 21. The y offset of 40 shows that vertical motion is ignored.
    for (int dx = 1; dx <= 30; ++dx)
        Move(*graph, m + QPoint(dx, 40), Qt::RightButton);
    EXPECT_EQ(band(7).QIndex, c.q30);
    EXPECT_EQ(band(7).AltQIndex, c.slope30);
    EXPECT_EQ(band(7).FreqIndex, before.FreqIndex);
    EXPECT_EQ(band(7).GainOrType, before.GainOrType);
    EXPECT_EQ(record.QIndex, c.q30);
    EXPECT_EQ(record.AltQIndex, c.slope30);
    // A single jump of thirty pixels back counts as one step: 21 becomes 20, and the shelf's 28
    // becomes 27.
    Move(*graph, m + QPoint(0, 40), Qt::RightButton);
    EXPECT_EQ(band(7).QIndex, c.qBack);
    EXPECT_EQ(band(7).AltQIndex, c.slopeBack);
    EXPECT_EQ(record.QIndex, c.qBack);
    EXPECT_EQ(record.AltQIndex, c.slopeBack);
    Release(*graph, m, Qt::RightButton);
    EXPECT_FALSE(graph->QDragUnderWay());
}

INSTANTIATE_TEST_SUITE_P(GraphDrag, GraphQDrag,
                         ::testing::Values(QDragCase{"PeakingBandStepsItsQ", 0, 10, 21, 10, 20, 10},
                                           QDragCase{"ShelfStepsItsSlopeUpTo28", 1, 26, 16, 28, 16, 27}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crossover has no Q: a right-button drag on it leaves both of its records as they were.
TEST_F(GraphDrag, RightButtonDragOnACrossoverLeavesItsRecordsAlone) {
    Show(SubOut);
    IsolateBand(-1);
    int highPass = -1;
    for (int n = 0; n < response().Bands().BandCount; ++n)
        if (band(n).Kind == kHighPassItem && band(n).IsCrossoverPair()) highPass = n;
    ASSERT_GE(highPass, 0);
    const int addr = band(highPass).Address;
    // Copies of the type record and of the frequency record at the next address, compared after
    // the drag.
    const ParamRecord typeBefore = model.ParamTable.at(0, addr);
    const ParamRecord freqBefore = model.ParamTable.at(0, addr + 1);
    const QPoint m = MarkerOf(highPass);
    Press(*graph, m, Qt::RightButton);
    // A Q drag still starts on a crossover; it simply changes nothing.
    ASSERT_TRUE(graph->QDragUnderWay());
    for (int dx = 1; dx <= 30; ++dx)
        Move(*graph, m + QPoint(dx, 0), Qt::RightButton);
    Release(*graph, m, Qt::RightButton);
    EXPECT_EQ(model.ParamTable.at(0, addr), typeBefore);
    EXPECT_EQ(model.ParamTable.at(0, addr + 1), freqBefore);
}

using GraphTimers = GraphFixture;

TEST_F(GraphTimers, IdleTimerStartsAFadeOfElevenTicks) {
    // The idle timer is a 700 ms single shot, the fade ticks every 70 ms and the draw timer fires
    // after 1 ms.
    ASSERT_TRUE(graph->tmrNoOper().isSingleShot());
    EXPECT_EQ(graph->tmrNoOper().interval(), 700);
    EXPECT_EQ(graph->tmrGradient().interval(), 70);
    EXPECT_EQ(graph->tmrDrawWave().interval(), 1);
    // Selecting a band leaves the fade falling at step 5.
    graph->Response().SelectAndUpdateBand(2);
    GraphRenderer& r = graph->Renderer();
    EXPECT_FALSE(r.FadeRising);
    EXPECT_EQ(r.FadeStep, 5);
    graph->tmrGradient().start();
    int ticks = 0;
    // Ticks by hand until the gradient timer stops itself; the cap of 50 keeps a timer that never
    // stops from hanging the test.
    while (graph->tmrGradient().isActive() && ticks < 50) {
        graph->FadeTick();
        ++ticks;
    }
    // Eleven ticks bring the fade back to step 5, now rising.
    EXPECT_EQ(ticks, 11);
    EXPECT_TRUE(r.FadeRising);
    EXPECT_EQ(r.FadeStep, 5);
}

TEST_F(GraphTimers, MarkerPulsesEveryFourthBaseTickAfterTheFirstRedraw) {
    GraphRenderer& r = graph->Renderer();
    // The pulse depends on the renderer having drawn once, which the fixture has already done.
    ASSERT_TRUE(r.HasDrawn());
    const bool start = r.MarkerEnlarged;
    // Three ticks leave the marker as it was, the fourth flips it, and four more flip it back.
    for (int k = 0; k < 3; ++k)
        graph->BaseTick();
    EXPECT_EQ(r.MarkerEnlarged, start);
    graph->BaseTick();
    EXPECT_NE(r.MarkerEnlarged, start);
    for (int k = 0; k < 4; ++k)
        graph->BaseTick();
    EXPECT_EQ(r.MarkerEnlarged, start);
}

TEST_F(GraphTimers, ResizeKeepsCurvesAndSelection) {
    graph->Response().SelectAndUpdateBand(4);
    graph->resize(1200, 400);
    // PrepareGraph for the new size must keep the selection.
    graph->PrepareGraph(QSize(1200, 400), 1.0);
    EXPECT_EQ(response().SelectedBand(), 4);
    const std::vector<float> kept(response().TotalCurve().begin(), response().TotalCurve().end());
    // Recomputing from scratch must give exactly the kept curve, so the curve values do not depend
    // on the widget's size.
    graph->Response().RecomputeAllBands(true);
    ASSERT_EQ(kept.size(), response().TotalCurve().size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_FLOAT_EQ(kept[i], response().TotalCurve()[i]) << i;
    EXPECT_EQ(graph->Renderer().FrameLayer().size(), QSize(1200, 400));
}

TEST_F(GraphTimers, ShownWidgetCopiesTheComposedFrame) {
    graph->DrawGraph();
    // grab renders the widget, and the image is converted to the frame layer's format so the two
    // can be compared pixel for pixel.
    const QImage shown = graph->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, graph->Renderer().FrameLayer());
}

} // namespace
} // namespace orv::test
