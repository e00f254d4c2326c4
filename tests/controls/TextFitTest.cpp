// Every text a control draws lies inside the field drawn for it: each readout of every slider form
// and value type the editor builds, at both ends of its travel and at its widest text, every
// selector item on its closed box and in its open list, and the fader's entry box. The texts are
// rendered as the controls draw them and measured by their inked pixels.

#include "C_ProgressBar.h"
#include "ComboPopupList.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SkinImageCache.h"
#include "SkinPainter.h"
#include "SliderScale.h"
#include "TestContext.h"
#include "ValueScales.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr int kInk = 48; // the alpha from which an antialiased pixel counts as ink

std::string Describe(const QRect& r) {
    return "x " + std::to_string(r.left()) + ".." + std::to_string(r.right()) + ", y " + std::to_string(r.top()) + ".." +
           std::to_string(r.bottom());
}

// The inked pixels of a picture, offset by `origin`.
QRect InkOf(const QImage& img, QPoint origin = {}) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) >= kInk) r |= QRect(x, y, 1, 1);
    return r.translated(origin);
}

// Where a slider's text is inked, in the slider's coordinates: drawn alone, as the slider drew it,
// on a canvas with room around the slider so that an overflow shows.
QRect InkOf(const MScrollBar& s, const MScrollBar::DrawnText& t) {
    constexpr int kRoom = 60;
    QImage canvas(s.width() + 2 * kRoom, s.height() + 2 * kRoom, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.translate(kRoom, kRoom);
        DrawSkinText(p, t.text, Qt::white, t.x, t.y, static_cast<std::int16_t>(t.widthChars));
    }
    return InkOf(canvas, QPoint(-kRoom, -kRoom));
}

// A slider configuration the editor's windows build, and the inside of the readout window (or
// readout row) its text must stay in.
struct SliderCase {
    const char* name;
    int form, valueType, maxValue, hScrollSize, style;
    QRect field;
};

// Readout windows are 14 pixels high with a one-pixel rim; the fields are their insides.
QRect Inside(int x, int y, int w, int h = 14) { return QRect(x + 1, y + 1, w - 2, h - 2); }

const SliderCase kSliders[] = {
    // Recording window: level faders; the readout window 269 stands right of the offset button (13..23).
    {"form 0", 0, 10, 150, 0, 0, QRect(24, 161, 27, 12)},
    {"form 8", 8, 0, 80, 0, 0, Inside(15, 160, 30)},
    // Main window, by configuration (the sliders built with TVisible false never draw). A window
    // widens where the slider's longest readout needs it: five characters fill 30 pixels.
    {"form 2 hs 2, raw 0..50", 2, 0, 50, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, raw 0..80", 2, 0, 80, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, raw 0..250", 2, 0, 250, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, raw 0..500", 2, 0, 500, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 4, frequency from 20 Hz", 2, 1, 142, 4, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, frequency from 20 Hz", 2, 1, 142, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 0, -40.0..0.0", 2, 2, 400, 0, 0, Inside(65, 0, 32)},
    {"form 2 hs 0, 1.0..100", 2, 3, 180, 0, 0, Inside(66, 0, 30)},
    {"form 2 hs 0, 0.5..100.0", 2, 4, 199, 0, 0, Inside(65, 0, 32)},
    {"form 2 hs 0, 10..2000", 2, 5, 199, 0, 0, Inside(66, 0, 30)},
    {"form 2 hs 2, high frequencies", 2, 6, 63, 2, 0, Inside(136, 4, 32)},
    {"form 2 hs 4, high frequencies", 2, 6, 63, 4, 0, Inside(136, 4, 32)},
    {"form 2 hs 2, 1..90", 2, 7, 89, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, -50..50", 2, 8, 100, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, percent", 2, 10, 150, 2, 0, Inside(138, 4, 30)},
    // The offset button (140..150) stands left of the window.
    {"form 2 hs 3, percent with offset", 2, 10, 150, 3, 0, QRect(151, 5, 28, 12)},
    {"form 2 hs 2, 0.0..120.0", 2, 11, 1200, 2, 0, Inside(136, 4, 32)},
    {"form 2 hs 0, -26.0..14.0", 2, 12, 400, 0, 0, Inside(65, 0, 32)},
    {"form 2 hs 1, OFF or frequency", 2, 13, 143, 1, 0, Inside(37, 0, 30)},
    {"form 2 hs 2, OFF or frequency", 2, 13, 143, 2, 0, Inside(138, 4, 30)},
    {"form 2 hs 2, 0..9000", 2, 14, 900, 2, 0, Inside(138, 4, 30)},
    {"form 6", 6, 0, 80, 0, 0, Inside(137, 4, 22)},
    // Effect window.
    {"form 2 hs 3, raw 0..80", 2, 0, 80, 3, 0, QRect(151, 5, 28, 12)},
    {"form 2 hs 2, 25..75", 2, 9, 50, 2, 0, Inside(138, 4, 30)},
    // The forms no window shows, as the gallery shows them.
    {"form 3", 3, 11, 1200, 2, 0, Inside(140, 3, 42)},
    {"form 4", 4, 0, 80, 0, 0, QRect(58, 3, 28, 12)},
    {"form 5", 5, 0, 80, 0, 0, Inside(36, 120, 30)},
    {"form 7, percent", 7, 10, 150, 2, 0, Inside(140, 3, 34)},
    {"form 7, raw", 7, 0, 80, 2, 0, Inside(140, 3, 34)},
};

// The positions worth drawing: both ends and the first position with the widest text.
std::vector<int> Positions(int valueType, int maxValue) {
    int widest = 0;
    std::size_t width = 0;
    for (int p = 0; p <= maxValue; ++p) {
        const std::size_t w = SliderReadout(valueType, p).size();
        if (w > width) {
            width = w;
            widest = p;
        }
    }
    return {0, maxValue, widest};
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkinImageCache::Instance().Load();
        window_.resize(400, 300);
    }
    MScrollBar* MakeSlider(int form, int valueType, int maxValue, int hScrollSize, int style) {
        return test::MakeSlider(window_, ctx_, MScrollBarDesign::Of(form, valueType, maxValue, hScrollSize, style));
    }
    QWidget window_;
    test::TestContext ctx_;
};

TEST_F(TextFitTest, EverySliderReadoutStaysInsideItsWindow) {
    for (const SliderCase& c : kSliders) {
        MScrollBar* s = MakeSlider(c.form, c.valueType, c.maxValue, c.hScrollSize, c.style);
        // The field is inside the window the background shows, and the window inside the slider.
        const QRect window = s->ReadoutWindowRect().toAlignedRect();
        EXPECT_TRUE(window.adjusted(1, 1, -1, -1).contains(c.field)) << c.name << ": window " << Describe(window);
        EXPECT_TRUE(s->rect().contains(window)) << c.name << ": window " << Describe(window);
        for (int p : Positions(c.valueType, c.maxValue)) {
            s->SetValue(SliderValueFromPosition(c.valueType, p));
            ASSERT_EQ(s->Position(), p) << c.name;
            ASSERT_EQ(s->DrawnTexts().size(), 1u) << c.name;
            const MScrollBar::DrawnText& t = s->DrawnTexts().front();
            const QRect ink = InkOf(*s, t);
            EXPECT_TRUE(c.field.contains(ink)) << c.name << ": \"" << t.text.toStdString() << "\" inked at "
                                               << Describe(ink) << ", field " << Describe(c.field);
        }
        delete s;
    }
}

// The fader's three readouts stand in the rows of its readout box: gain, frequency and Q, each at
// its longest and its end values, on the compact and the tall fader.
TEST_F(TextFitTest, EveryFaderReadoutStaysInsideItsRow) {
    std::set<int> gains = {0, 360}, freqs = {0, kFrequencyCount - 1}, qs = {0, kQCount - 1};
    auto widest = [](int count, auto text) {
        int best = 0;
        for (int i = 0; i < count; ++i)
            if (text(i).size() > text(best).size()) best = i;
        return best;
    };
    gains.insert(widest(361, [](int p) { return GainText(p + 10); }));
    freqs.insert(widest(kFrequencyCount, [](int i) { return FrequencyText(FrequencyAt(i)); }));
    qs.insert(widest(kQCount, [](int i) { return QText(i); }));
    for (int style : {0, 1}) {
        SCOPED_TRACE(style == 0 ? "compact fader" : "tall fader");
        // The rows inside the readout box (x 1..41): the rules between them lie on rows 136 + 36s and 149 + 39s.
        const QRect rows[] = {QRect(2, 123 + 33 * style, 39, 13 + 3 * style), QRect(2, 137 + 36 * style, 39, 12 + 3 * style),
                              QRect(2, 150 + 39 * style, 39, 14)};
        const char* rowNames[] = {"gain", "Q", "frequency"};
        MScrollBar* s = MakeSlider(1, 15, 360, 0, style);
        for (int g : gains)
            for (int f : freqs)
                for (int q : qs) {
                    s->SetFreq(f);
                    s->Setq(q);
                    s->SetValue(static_cast<float>(g + 10));
                    ASSERT_EQ(s->DrawnTexts().size(), 3u);
                    for (int k = 0; k < 3; ++k) {
                        const MScrollBar::DrawnText& t = s->DrawnTexts()[static_cast<std::size_t>(k)];
                        // Drawn in the order gain, Q, frequency; the rows run gain, frequency, Q.
                        const QRect& field = rows[k == 0 ? 0 : k == 1 ? 2 : 1];
                        const QRect ink = InkOf(*s, t);
                        EXPECT_TRUE(field.contains(ink)) << rowNames[k] << " \"" << t.text.toStdString()
                                                         << "\" inked at " << Describe(ink) << ", row " << Describe(field);
                    }
                }
        delete s;
    }
}

// The texts a user types into the fader's entry box sit inside its rim, at both ends of each value.
TEST_F(TextFitTest, TheEntryBoxShowsItsDigitsInsideItsRim) {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    for (int style : {0, 1}) {
        MScrollBar* s = MakeSlider(1, 15, 360, 0, style);
        s->move(10, 10);
        s->show();
        const struct {
            const char* what;
            float y;
            int freq, q, value;
        } fields[] = {
            {"gain -24.0", 130.0f + 33 * style, 0, 0, 10},   {"gain +12.0", 130.0f + 33 * style, 0, 0, 370},
            {"frequency 20", 145.0f + 36 * style, 0, 0, 250}, {"frequency 20000", 145.0f + 36 * style, kFrequencyCount - 1, 0, 250},
            {"Q 0.40", 158.0f + 39 * style, 0, 0, 250},       {"Q largest", 158.0f + 39 * style, 0, kQCount - 1, 250},
        };
        for (const auto& f : fields) {
            s->SetFreq(f.freq);
            s->Setq(f.q);
            s->SetValue(static_cast<float>(f.value));
            test::PressAt(s, QPointF(20, f.y));
            ASSERT_TRUE(s->EntryBoxVisible()) << f.what;
            QLineEdit* box = s->EntryBox();
            box->deselect();
            const QImage img = box->grab().toImage();
            // The text is the box's light grey; the rim is cyan and the inside dark.
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.red() > 110 && c.green() > 110 && c.blue() > 110 && c.red() + 40 > c.blue()) ink |= QRect(x, y, 1, 1);
                }
            const QRect inside = QRect(QPoint(0, 0), img.size() / img.devicePixelRatio()).adjusted(1, 1, -1, -1);
            EXPECT_FALSE(ink.isEmpty()) << f.what;
            EXPECT_TRUE(inside.contains(ink)) << f.what << " \"" << box->text().toStdString() << "\" inked at "
                                              << Describe(ink) << ", inside " << Describe(inside);
            test::PressAt(s, QPointF(30, 40)); // a press elsewhere closes the box
        }
        delete s;
    }
}

// An item picture carries its text; on the closed box it stays left of the arrow's well and inside
// the frame, whichever box shows it.
TEST_F(TextFitTest, EverySelectorItemStaysClearOfTheArrow) {
    const struct {
        int showType;
        QRect field;
    } boxes[] = {
        {0, QRect(5, 2, 108, 17)}, {1, QRect(5, 2, 108, 17)}, {2, QRect(2, 2, 67, 16)}, {3, QRect(2, 2, 67, 16)},
        {4, QRect(2, 2, 67, 16)},  {5, QRect(2, 2, 67, 16)},  {6, QRect(2, 2, 67, 16)}, {7, QRect(2, 2, 49, 17)},
    };
    const SkinImageCache& cache = SkinImageCache::Instance();
    for (const auto& b : boxes) {
        const MComboBox::Style style = MComboBox::StyleOf(b.showType);
        for (int k = 0; k < style.items.size(); ++k) {
            const QImage* picture = cache.Image(style.itemBase + k);
            ASSERT_NE(picture, nullptr);
            const QRect ink = InkOf(*picture, QPoint(static_cast<int>(style.itemX), static_cast<int>(style.itemY)));
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(b.field.contains(ink)) << "type " << b.showType << " \"" << style.items[k].toStdString()
                                               << "\" inked at " << Describe(ink) << ", field " << Describe(b.field);
        }
    }
}

// In the open list each item's letters stay inside its own row, with a pixel of room above and below.
TEST_F(TextFitTest, EveryListRowKeepsItsTextInsideTheRow) {
    for (int showType = 0; showType <= 7; ++showType) {
        MComboBox box(&window_);
        box.ApplyDesign({showType, true, QStringLiteral("0")});
        ComboPopupList* list = box.Popup();
        list->SetCurrent(-1);
        const QImage img = list->grab().toImage();
        for (int row = 0; row < list->Count(); ++row) {
            const int top = ComboPopupList::kFramePixels + row * ComboPopupList::kRowPixels;
            QRect ink;
            for (int y = top; y < top + ComboPopupList::kRowPixels; ++y)
                for (int x = 1; x < img.width() - 1; ++x)
                    if (qGray(img.pixel(x, y)) > 90) ink |= QRect(x, y, 1, 1);
            const QRect inside(2, top + 1, list->width() - 4, ComboPopupList::kRowPixels - 2);
            EXPECT_TRUE(inside.contains(ink)) << "type " << showType << " \"" << list->Items()[row].toStdString()
                                              << "\" inked at " << Describe(ink) << ", row " << Describe(inside);
        }
    }
}

// The progress bar's white text, its shadow included, stays inside the yellow border, on the silver
// and on the gradient alike, at the bar's own width.
TEST_F(TextFitTest, TheProgressTextStaysInsideTheBar) {
    const struct {
        std::uint8_t showContent;
        std::int16_t value;
    } cases[] = {{0, 0}, {1, 100}, {1, 37}};
    for (const auto& c : cases) {
        C_ProgressBar bar;
        bar.resize(203, 20);
        bar.SetShowContent(c.showContent);
        bar.SetValue(c.value);
        const QImage& img = bar.Surface();
        QRect white;
        int borderTouched = 0;
        const QRect inside(1, 1, 201, 18);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p.red() > 240 && p.green() > 240 && p.blue() > 240) white |= QRect(x, y, 1, 1);
                if (!inside.contains(x, y) && p != QColor(255, 255, 0)) ++borderTouched;
            }
        EXPECT_FALSE(white.isEmpty());
        EXPECT_TRUE(inside.contains(white)) << bar.Text().toStdString() << " inked at " << Describe(white);
        EXPECT_EQ(borderTouched, 0) << bar.Text().toStdString(); // neither letters nor shadow on the border
    }
}

} // namespace
} // namespace orv
