#include "EditorRig.h"

#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "SkinPanel.h"
#include "ValueScales.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orv::test {
namespace {

struct InputRig : EditorRig {
    explicit InputRig(int page = Music) {
        EXPECT_TRUE(Connect());
        w().cmdPage_Click(page);
        Redraw();
    }
    GraphWidget& graph() { return w().Graph(); }
    ResponseModel& response() { return graph().Response(); }
    EqBand& band(int n) { return response().Bands()[n]; }
    ParamRecord& record(int addr, int slot = kSingingSlot) { return model().ParamTable.at(slot, addr); }

    // The graph's one-shot redraw timer, fired now: the redraw, and the send of the band left pending.
    bool Redraw() {
        if (!graph().tmrDrawWave().isActive()) return false;
        graph().DrawWaveTick();
        return true;
    }
    void Select(int n) {
        response().SelectAndUpdateBand(n);
        Redraw();
    }
    // The history and the device's packets from here on.
    void Begin() {
        w().Undo().ClearHistory();
        w().Undo().EndBurst();
        StartCounting();
    }
    // A press and a release; an arrow's release counts once its grace for a repeating key is over.
    void Key(Qt::Key key) {
        QTest::keyClick(&graph(), key);
        w().Input().TakeArrowRelease();
    }
    // A letter typed while the graph has the keyboard: the window takes it.
    void Type(char c) { QTest::keyClick(&graph(), c); }
    void Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButtons buttons = Qt::NoButton) {
        const QPointF at(200, 60);
        QWheelEvent e(at, graph().mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&graph(), &e);
        if (w().ConnectionPart().Timer7.isActive()) w().Timer7_Timer();
    }
    void SetLevel(int index, int value) {
        controls().MyScrollBar[static_cast<std::size_t>(index)]->SetValue(static_cast<float>(value));
        record(2560 + index).Value = value;
    }
    // Sets a band's record in both modes and reloads the page; the selection goes back to band 0.
    void SetBand(int addr, const std::function<void(ParamRecord&)>& set) {
        set(record(addr, kSingingSlot));
        set(record(addr, kDanceSlot));
        w().RefreshPage();
        Redraw();
    }
    QPoint MarkerOf(int n) { return {RoundHalfEven(graph().Renderer().MarkerX(band(n))), graph().Renderer().MarkerY(band(n))}; }
};

void Mouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The keys and the wheel, each from a known state: the value it changes, the packets it sends and
// the undo steps it records. Band 3 of the music page is selected unless a case says otherwise.
TEST(WindowInput, KeysAndWheelOnTheWindowAndTheGraph) {
    struct Case {
        const char* what;
        std::function<void(InputRig&)> setup;
        std::function<void(InputRig&)> input;
        std::function<int(InputRig&)> read;
        int expected;
        std::vector<int> sent;
        int undoSteps;
    };
    auto level = [](int i) { return [i](InputRig& r) { return r.record(2560 + i).Value; }; };
    auto gain = [](InputRig& r) { return r.record(3).Gain; };
    auto q = [](InputRig& r) { return r.record(3).QIndex; };
    auto slope = [](InputRig& r) { return r.record(3).AltQIndex; };
    auto select3 = [](InputRig& r) { r.Select(3); };
    auto band3 = [](std::function<void(ParamRecord&)> set) {
        return [set](InputRig& r) {
            r.SetBand(3, set);
            r.Select(3);
        };
    };
    auto type = [](const char* letters) {
        return [letters](InputRig& r) {
            for (const char* c = letters; *c; ++c) r.Type(*c);
        };
    };
    auto key = [](Qt::Key k) { return [k](InputRig& r) { r.Key(k); }; };
    auto wheel = [](int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [delta, mods](InputRig& r) { r.Wheel(delta, mods); };
    };
    auto locked = [](InputRig& r) {
        r.w().cmdBassAutoControl2_Click(1);
        r.Select(3);
    };
    const std::vector<Case> cases = {
        {"q raises the music level", select3, type("q"), level(0), 21, {2560}, 0},
        {"a lowers it", select3, type("a"), level(0), 19, {2560}, 0},
        {"w and s: the microphone level", select3, type("wss"), level(1), 22, {2561, 2561, 2561}, 0},
        {"e and d: the effect level", select3, type("eed"), level(2), 33, {2562, 2562, 2562}, 0},
        {"Q in upper case does nothing", select3, type("Q"), level(0), 20, {}, 0},
        {"q at 80 does nothing", [](InputRig& r) { r.SetLevel(0, 80); }, type("q"), level(0), 80, {}, 0},
        {"a at 0 does nothing", [](InputRig& r) { r.SetLevel(0, 0); }, type("a"), level(0), 0, {}, 0},
        {"q under a largest position lowered to 60 sends 60 again",
         [](InputRig& r) {
             r.controls().MyScrollBar[0]->SetMaxValue(60);
             r.SetLevel(0, 60);
         },
         type("q"), level(0), 60, {2560}, 0},
        {"Up raises the gain by 0.1 dB", select3, key(Qt::Key_Up), gain, 251, {3}, 1},
        {"Down lowers it", select3, key(Qt::Key_Down), gain, 249, {3}, 1},
        {"a run of keys is one undo step", select3, [](InputRig& r) { for (int i = 0; i < 5; ++i) r.Key(Qt::Key_Up); }, gain, 255, {3}, 1},
        {"Up stops at +12 dB", band3([](ParamRecord& p) { p.Gain = 370; }), key(Qt::Key_Up), gain, 370, {3}, 1},
        {"Down stops at -24 dB", band3([](ParamRecord& p) { p.Gain = 10; }), key(Qt::Key_Down), gain, 10, {3}, 1},
        {"Home raises the Q", band3([](ParamRecord& p) { p.QIndex = 16; }), key(Qt::Key_Home), q, 17, {3}, 1},
        {"End lowers it", band3([](ParamRecord& p) { p.QIndex = 16; }), key(Qt::Key_End), q, 15, {3}, 1},
        {"Home on a shelf steps its slope",
         band3([](ParamRecord& p) {
             p.BandType = 1;
             p.AltQIndex = 20;
         }),
         key(Qt::Key_Home), slope, 21, {3}, 1},
        {"the slope stops at 28",
         band3([](ParamRecord& p) {
             p.BandType = 2;
             p.AltQIndex = 28;
         }),
         key(Qt::Key_Home), slope, 28, {3}, 1},
        {"Up on a crossover changes nothing and sends it again", [](InputRig& r) { r.Select(15); }, key(Qt::Key_Up),
         [](InputRig& r) { return r.record(15).Value; }, 0, {15}, 1},
        {"wheel forward: as Up", select3, wheel(120), gain, 251, {3}, 1},
        {"wheel back: as Down", select3, wheel(-120), gain, 249, {3}, 1},
        {"Ctrl and wheel forward: as Home", band3([](ParamRecord& p) { p.QIndex = 16; }), wheel(120, Qt::ControlModifier), q, 17, {3}, 1},
        {"Ctrl and wheel back: as End", band3([](ParamRecord& p) { p.QIndex = 16; }), wheel(-120, Qt::ControlModifier), q, 15, {3}, 1},
        {"Shift and wheel: nothing", select3, wheel(120, Qt::ShiftModifier), gain, 250, {}, 0},
        {"locked graph: no key", locked, key(Qt::Key_Up), gain, 250, {}, 0},
        {"locked graph: no wheel", locked, wheel(120), gain, 250, {}, 0},
        {"a band switched off takes no key", band3([](ParamRecord& p) { p.BandOff = kTrue16; }), key(Qt::Key_Up), gain, 250, {}, 0},
        {"a hidden band takes no key",
         [](InputRig& r) {
             r.Select(3);
             r.band(3).Hidden = kTrue16;
         },
         key(Qt::Key_Up), gain, 250, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InputRig rig;
        k.setup(rig);
        rig.Begin();
        k.input(rig);
        rig.Redraw();
        EXPECT_EQ(k.read(rig), k.expected);
        EXPECT_EQ(rig.WrittenAddresses(), k.sent);
        EXPECT_EQ(rig.w().Undo().UndoPos + 1, k.undoSteps);
        // The device holds what the table holds.
        for (int a : k.sent) {
            const ParamRecord& mine = rig.model().Current(a);
            const ParamRecord& device = rig.device.Working().at(rig.model().SlotFor(a), a);
            EXPECT_TRUE(mine.IsBand() ? mine.SameBandFields(device) : mine.Value == device.Value) << a;
        }
        EXPECT_TRUE(rig.ui.messages.empty());
    }
}

TEST(WindowInput, WheelCountsWholeNotchesAloneOrWithCtrlOnly) {
    struct Case {
        QPoint angle;
        Qt::KeyboardModifiers mods;
        Qt::MouseButtons buttons;
        int key; // 0: refused
    };
    const std::vector<Case> cases = {
        {{0, 120}, Qt::NoModifier, Qt::NoButton, GraphKey::Up},
        {{0, -120}, Qt::NoModifier, Qt::NoButton, GraphKey::Down},
        {{0, 120}, Qt::ControlModifier, Qt::NoButton, GraphKey::Home},
        {{0, -120}, Qt::ControlModifier, Qt::NoButton, GraphKey::End},
        {{0, 120}, Qt::ShiftModifier, Qt::NoButton, 0},
        {{0, -120}, Qt::ControlModifier | Qt::ShiftModifier, Qt::NoButton, 0},
        {{0, 120}, Qt::AltModifier, Qt::NoButton, 0},
        {{0, 120}, Qt::NoModifier, Qt::LeftButton, 0},
        {{0, -120}, Qt::ControlModifier, Qt::RightButton, 0},
        {{0, 60}, Qt::NoModifier, Qt::NoButton, 0},  // a finer wheel
        {{0, 240}, Qt::NoModifier, Qt::NoButton, 0}, // two notches at once
        {{120, 0}, Qt::NoModifier, Qt::NoButton, 0}, // a tilt
        {{15, 120}, Qt::NoModifier, Qt::NoButton, 0},
    };
    for (const Case& c : cases) {
        const QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), c.angle, c.buttons, c.mods, Qt::NoScrollPhase, false);
        const std::optional<WheelNotch> notch = WheelNotchOf(e);
        EXPECT_EQ(notch ? GraphKeyOf(*notch) : 0, c.key) << c.angle.x() << "," << c.angle.y() << " mods " << c.mods.toInt()
                                                        << " buttons " << c.buttons.toInt();
    }
}

// A held arrow steps the frequency from the fifth tick of tmrLongPress (250 ms) on, every tick
// (50 ms): 16 indices in a second, with no undo step of its own and the selection kept.
TEST(WindowInput, HeldArrowStepsTheFrequencyWithoutAnUndoStep) {
    for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left}) {
        SCOPED_TRACE(arrow == Qt::Key_Right ? "Right" : "Left");
        InputRig rig;
        rig.Select(3);
        rig.Begin();
        const EqBand before = rig.band(3);
        rig.Key(Qt::Key_Up); // an edit with its undo step, then the held arrow in the same burst
        rig.Redraw();
        const int steps = rig.w().Undo().UndoPos;
        QTimer& timer = rig.w().ConnectionPart().tmrLongPress;
        const int sign = arrow == Qt::Key_Right ? 1 : -1;

        QTest::keyPress(&rig.graph(), arrow);
        ASSERT_TRUE(timer.isActive());
        for (int tick = 1; tick <= 20; ++tick) {
            rig.w().tmrLongPress_Timer();
            EXPECT_EQ(rig.band(3).FreqIndex, before.FreqIndex + sign * std::max(0, tick - 4)) << "tick " << tick;
            EXPECT_TRUE(timer.isActive());
            rig.Redraw();
            // The keyboard repeats a held key as a release and a press, marked as repeats or only
            // sharing their time stamp: neither changes anything.
            const bool marked = tick % 2 == 0;
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, arrow, Qt::NoModifier, QString(), marked);
                repeat.setTimestamp(1000 + tick);
                QApplication::sendEvent(&rig.graph(), &repeat);
            }
            EXPECT_FALSE(rig.w().Input().ArrowReleasePending());
        }
        QTest::keyRelease(&rig.graph(), arrow);
        EXPECT_TRUE(rig.w().Input().ArrowHeld()); // until the grace for a repeat is over
        rig.w().Input().TakeArrowRelease();
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(rig.band(3).FreqIndex, before.FreqIndex + sign * 16);
        EXPECT_EQ(rig.record(3).FreqIndex, before.FreqIndex + sign * 16);
        EXPECT_EQ(rig.device.Working().at(kSingingSlot, 3).FreqIndex, before.FreqIndex + sign * 16);
        EXPECT_EQ(rig.response().SelectedBand(), 3);
        EXPECT_EQ(rig.w().Undo().UndoPos, steps);

        EXPECT_TRUE(rig.controls().SliderAt(rig.band(3).Address)->ForceShowFocus());

        // One undo takes back the gain and the frequency together. The reload selects the first
        // band again, and the focus look goes with the selection.
        rig.w().cmdUndo_Click();
        EXPECT_EQ(rig.record(3).Gain, before.GainOrType);
        EXPECT_EQ(rig.record(3).FreqIndex, before.FreqIndex);
        EXPECT_EQ(rig.response().SelectedBand(), 0);
        EXPECT_TRUE(rig.controls().SliderAt(rig.band(0).Address)->ForceShowFocus());
        EXPECT_FALSE(rig.controls().SliderAt(rig.band(3).Address)->ForceShowFocus());
    }
}

// A short press of an arrow selects a neighbour: going up past the switched-off, hidden and paired
// bands, wrapping from the last to the first; going down past the switched-off and paired bands
// only, wrapping from the first to the last. The main output's list: ten bands, then its high-pass pair.
TEST(WindowInput, ShortArrowPressSelectsTheNeighbourBand) {
    struct Case {
        const char* what;
        int from;
        Qt::Key arrow;
        std::vector<int> off;
        std::vector<int> hidden;
        int expected;
    };
    const std::vector<Case> cases = {
        {"up: the next band", 2, Qt::Key_Right, {}, {}, 3},
        {"up: past a band switched off and a hidden one", 2, Qt::Key_Right, {3}, {4}, 5},
        {"up: from the last band past the pair to the first", 9, Qt::Key_Right, {}, {}, 0},
        {"down: the band before", 5, Qt::Key_Left, {}, {}, 4},
        {"down: past a band switched off, not past a hidden one", 5, Qt::Key_Left, {4}, {3}, 3},
        {"down: from the first past the pair to the last band", 0, Qt::Key_Left, {}, {}, 9},
        {"down: past the last bands switched off", 0, Qt::Key_Left, {9, 8}, {}, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InputRig rig(MainOut);
        ASSERT_EQ(rig.response().Bands().BandCount, 11);
        ASSERT_TRUE(rig.band(10).IsCrossoverPair());
        for (int n : k.off) rig.SetBand(rig.band(n).Address, [](ParamRecord& p) { p.BandOff = kTrue16; });
        for (int n : k.hidden) rig.band(n).Hidden = kTrue16;
        rig.Select(k.from);
        rig.Begin();
        rig.Key(k.arrow);
        EXPECT_EQ(rig.response().SelectedBand(), k.expected);
        EXPECT_FALSE(rig.w().ConnectionPart().tmrLongPress.isActive());
        EXPECT_EQ(rig.w().Undo().UndoPos, -1);
        EXPECT_TRUE(rig.WrittenAddresses().empty());
    }

    // The release counts by itself once its grace is over.
    InputRig rig(MainOut);
    rig.Select(2);
    QTest::keyClick(&rig.graph(), Qt::Key_Right);
    EXPECT_EQ(rig.response().SelectedBand(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.response().SelectedBand() == 3; }, 20 * WindowInput::kRepeatGraceMs));
}

// Right-dragging a band steps its Q once each time the pointer passes 5 pixels beyond the last
// step; its frequency and gain stay. A drag sends no more packets than the graph redraws.
TEST(WindowInput, QDragStepsPerFivePixelsAndADragSendsOncePerRedraw) {
    for (int moveSize : {1, 30}) {
        SCOPED_TRACE(moveSize == 1 ? "thirty moves of one pixel" : "one move of thirty pixels");
        InputRig rig;
        for (int n = 0; n < 15; ++n)
            if (n != 7) rig.SetBand(n, [](ParamRecord& p) { p.BandOff = kTrue16; });
        rig.SetBand(7, [](ParamRecord& p) { p.QIndex = 16; });
        rig.Begin();
        const EqBand before = rig.band(7);
        const QPoint at = rig.MarkerOf(7);
        Mouse(rig.graph(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        ASSERT_TRUE(rig.graph().QDragUnderWay());
        for (int dx = moveSize; dx <= 30; dx += moveSize)
            Mouse(rig.graph(), QEvent::MouseMove, at + QPoint(dx, 0), Qt::NoButton, Qt::RightButton);
        Mouse(rig.graph(), QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::RightButton, Qt::NoButton);
        rig.Redraw();
        EXPECT_EQ(rig.record(7).QIndex, moveSize == 1 ? 21 : 17);
        EXPECT_EQ(rig.record(7).FreqIndex, before.FreqIndex);
        EXPECT_EQ(rig.record(7).Gain, before.GainOrType);
        EXPECT_EQ(rig.device.Working().at(kSingingSlot, 7).QIndex, rig.record(7).QIndex);
        EXPECT_FALSE(rig.graph().DragUnderWay());
    }

    InputRig rig;
    rig.Select(7);
    rig.Begin();
    const QPoint at = rig.MarkerOf(7);
    Mouse(rig.graph(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int redraws = rig.Redraw() ? 1 : 0;
    for (int k = 1; k <= 100; ++k) {
        Mouse(rig.graph(), QEvent::MouseMove, at + QPoint(3 * k, k / 2), Qt::NoButton, Qt::LeftButton);
        if (k % 10 == 0 && rig.Redraw()) ++redraws;
    }
    Mouse(rig.graph(), QEvent::MouseButtonRelease, at + QPoint(300, 50), Qt::LeftButton, Qt::NoButton);
    if (rig.Redraw()) ++redraws;
    EXPECT_EQ(redraws, 11); // the press's selection, then one per ten moves
    EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>(10, 7));
    EXPECT_TRUE(rig.record(7).SameBandFields(rig.device.Working().at(kSingingSlot, 7)));
}

// The desktop's side of the window, recorded.
struct SpyFrame final : WindowFrame {
    QRect frame{100, 50, 980, 772};
    QPoint pointer;
    std::vector<std::string> calls;
    QRect FrameOnScreen() const override { return frame; }
    QPoint PointerOnScreen() const override { return pointer; }
    void ShowResizePointer(bool shown) override { calls.push_back(shown ? "resize pointer" : "default pointer"); }
    void StartMove() override { calls.push_back("move"); }
    void StartResizeFromBottom() override { calls.push_back("resize"); }
    void Minimize() override { calls.push_back("minimise"); }
};

// A point of the band that no control covers.
QPoint Background(QWidget* band) {
    for (int x = band->width() / 2; x < band->width(); x += 3)
        for (int y = 0; y < band->height(); ++y)
            if (band->childAt(x, y) == nullptr) return {x, y};
    ADD_FAILURE() << "no background in " << band->objectName().toStdString();
    return {};
}

TEST(WindowInput, StripMovesBottomEdgeResizesAndMinimise) {
    EditorRig rig;
    rig.w().show();
    SpyFrame spy;
    rig.w().Input().SetFrame(spy);
    MainControls& c = rig.controls();
    auto press = [](QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(w, b, Qt::NoModifier, at); QTest::mouseRelease(w, b, Qt::NoModifier, at); };

    press(c.Area(Area::TopStrip), Background(c.Area(Area::TopStrip)));
    press(c.Area(Area::TopStrip), Background(c.Area(Area::TopStrip)), Qt::RightButton);
    QLabel* caption = rig.w().findChild<QLabel*>(QStringLiteral("Caption"));
    press(caption, QPoint(caption->width() / 2, 5));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"move", "move"}));

    // The pointer 7 pixels above the bottom edge: the resize zone.
    spy.calls.clear();
    const int bottom = spy.frame.y() + spy.frame.height();
    spy.pointer = QPoint(0, bottom - 7);
    rig.w().tmrMoveWindow_Timer();
    EXPECT_EQ(rig.w().Input().Zone(), HitZone::Down);
    press(c.Area(Area::BottomStrip), Background(c.Area(Area::BottomStrip)));
    spy.pointer = QPoint(400, bottom - 20);
    rig.w().tmrMoveWindow_Timer();
    rig.w().tmrMoveWindow_Timer();
    press(c.Area(Area::BottomStrip), Background(c.Area(Area::BottomStrip)));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"resize pointer", "resize", "default pointer"}));

    spy.calls.clear();
    QTest::mouseClick(c.cmdMinForm, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(spy.calls, std::vector<std::string>{"minimise"});

    // The zone is the band from 10 pixels above the bottom edge (not included) to 5 above it.
    for (auto [above, zone] : std::vector<std::pair<int, HitZone>>{
             {11, HitZone::Move}, {10, HitZone::Move}, {9, HitZone::Down}, {5, HitZone::Down}, {4, HitZone::Move}, {0, HitZone::Move}})
        EXPECT_EQ(WindowInput::ZoneOf(spy.frame, QPoint(-50, bottom - above)), zone) << above;
}

// The window never gets smaller than 980 x 520; at any size the graph takes the height the bands
// leave, the strip sits under it and the mode buttons keep to its right edge.
TEST(WindowInput, MinimumSizeAndTheLayoutOfAnySize) {
    EditorRig rig;
    rig.w().show();
    MainControls& c = rig.controls();
    const std::vector<std::pair<QWidget*, int>> anchored = c.rightAnchored;
    ASSERT_FALSE(anchored.empty());
    for (QSize asked : {QSize(900, 400), QSize(980, 520), QSize(1300, 900), QSize(1000, 300)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(asked.width()).arg(asked.height()).toStdString());
        rig.w().resize(asked);
        QApplication::processEvents();
        const QSize size = asked.expandedTo(QSize(980, 520));
        EXPECT_EQ(rig.w().size(), size);
        const QRect graph = rig.w().Graph().geometry();
        EXPECT_EQ(graph, QRect(0, WindowGeometry::kGraphTop, size.width(), size.height() - 355));
        EXPECT_EQ(c.Area(Area::BottomStrip)->geometry(), QRect(0, graph.bottom() + 1, size.width(), WindowGeometry::kBottomStripHeight));
        for (auto [control, fromRight] : anchored) EXPECT_EQ(control->x(), control->parentWidget()->width() - fromRight);
        // The curves follow: one point per pixel column of the new graph.
        EXPECT_EQ(rig.w().Graph().Response().Geometry().GraphWidth, graph.width());
        EXPECT_EQ(static_cast<int>(rig.w().Graph().Response().TotalCurve().size()), graph.width() - 45);
    }
}

} // namespace
} // namespace orv::test
