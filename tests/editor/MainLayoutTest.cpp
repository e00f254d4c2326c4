/*
 * Checks the main window's layout, built once for the whole suite the way the main window builds
 * it: the parameter table, the menu catalogue and a model context, then the controls on a plain
 * QWidget that is the full width and 772 high, then the tag bindings. The tests check four things:
 * that every bound control names a defined parameter whose kind fits its tag; that the indexes and
 * mute flags other code reads by number are where it expects them; that only the sliders that show
 * nothing are parked; and that nothing overlaps, leaves its band or overflows its text field. The
 * fixture's members are static and shared, so every test only reads what SetUpTestSuite built.
 */
#include "ControlBinding.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "MenuCatalogue.h"
#include "ModelControlContext.h"
#include "ParamModel.h"
#include "SkinPainter.h"
#include "SkinPanel.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace orv {
namespace {

// The window's controls built from the two tables on a bare window, as the main window builds them.
class BuiltWindow : public ::testing::Test {
protected:
    // Order matters here: the table is filled before the context wraps it, and binding runs after
    // the controls exist. Binding problems are kept in problems_ and reported by the first test
    // rather than failing the setup.
    static void SetUpTestSuite() {
        model_ = std::make_unique<ParamModel>();
        InitParamTable(*model_);
        BuildMenuCatalogue();
        context_ = std::make_unique<ModelControlContext>(*model_, nullptr);
        window_ = std::make_unique<QWidget>();
        // 772 is what WindowHeightFor gives for a 1024-pixel screen (see the last test), so the
        // layout is checked at the height EditorRig's default screen produces.
        window_->resize(WindowGeometry::kWidth, 772);
        BuildMainControls(*window_, controls_, *context_);
        problems_ = BindWindowControls(*window_);
    }
    // Drops the window first, then the context and the model, the reverse of the order they were
    // built in.
    static void TearDownTestSuite() {
        window_.reset();
        context_.reset();
        model_.reset();
    }

    static inline std::unique_ptr<ParamModel> model_;
    static inline std::unique_ptr<ModelControlContext> context_;
    static inline std::unique_ptr<QWidget> window_;
    static inline MainControls controls_;
    static inline QStringList problems_;
};

// One `bound` set runs through the sliders, combo boxes and flag buttons, so an address may appear
// only once across all three kinds, not just once within a kind.
TEST_F(BuiltWindow, EveryTagBindsAndEveryBoundAddressIsAParameterOfItsKind) {
    EXPECT_TRUE(problems_.isEmpty()) << problems_.join(QLatin1Char('\n')).toStdString();
    std::set<int> bound;
    auto record = [&](int addr) -> const ParamRecord& { return model_->ParamTable.at(kSingingSlot, addr); };
    for (int i = 0; i < kMainSliderCount; ++i) {
        const MScrollBar* s = controls_.MyScrollBar[i];
        ASSERT_NE(s, nullptr) << "MyScrollBar(" << i << ")";
        EXPECT_EQ(s->Addr(), kSliderOrder[i]) << "MyScrollBar(" << i << ")";
        EXPECT_TRUE(bound.insert(s->Addr()).second) << "address " << s->Addr() << " bound twice";
        EXPECT_TRUE(record(s->Addr()).IsDefined()) << s->Addr();
        // A band fader stands for a band, a crossover slider for a filter item, and no other slider does.
        const QString tag = s->property("Tag").toString();
        const int kind = record(s->Addr()).Kind;
        // The tag's prefix picks the kind: "EQ," must be kEqBand, "EQF," gives -1 and accepts
        // either filter item, and any other tag must be kPlainValue. For example, a slider tagged
        // "EQF,..." passes with kind kLowPassItem.
        const int expected = tag.startsWith(QLatin1String("EQ,")) ? kEqBand : tag.startsWith(QLatin1String("EQF,")) ? -1 : kPlainValue;
        if (expected < 0) {
            EXPECT_TRUE(kind == kHighPassItem || kind == kLowPassItem) << s->Addr();
        } else {
            EXPECT_EQ(kind, expected) << s->Addr();
        }
        // The check runs both ways: a slider has ScrollBarType 1 exactly when its record is a
        // band.
        EXPECT_EQ(s->ScrollBarType() == 1, kind == kEqBand) << s->Addr();
    }
    for (const MComboBox* c : controls_.MyComboBox) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(bound.insert(c->Addr()).second);
        const int kind = record(c->Addr()).Kind;
        // The "RevSelect" combo box is only held to address 810 and its kind is not checked; every
        // other combo box must select a filter item.
        if (c->SpecialFeature() == QLatin1String("RevSelect")) {
            EXPECT_EQ(c->Addr(), 810);
        } else {
            EXPECT_TRUE(kind == kHighPassItem || kind == kLowPassItem) << c->Addr();
        }
    }
    for (const MBtnFlag* b : controls_.MyBTN) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(bound.insert(b->Addr()).second);
        EXPECT_EQ(PageOf(b->Addr()), SubOut);
    }
    // Mute buttons carry no address of their own (-1). Their flag comes from MuteAddress, which
    // counts up from 2576, so mute 3 is 2579.
    for (int i = 0; i < kMainMuteCount; ++i) {
        ASSERT_NE(controls_.MyMute[i], nullptr);
        EXPECT_EQ(controls_.MyMute[i]->Addr(), -1);
        EXPECT_EQ(MuteAddress(i), 2576 + i);
    }
    EXPECT_EQ(controls_.ButtonTagged.size(), 42u);
    for (const MBtnFlag* b : controls_.ButtonTagged) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->property("Tag").toString(), QStringLiteral("Button"));
    }
    ASSERT_NE(controls_.Command1, nullptr);
    ASSERT_NE(controls_.Command5, nullptr);
}

TEST_F(BuiltWindow, TheSlidersTheWindowReadsByNumberAreWhereItLooks) {
    const std::map<int, int> byIndex = {{0, 2560}, {1, 2561}, {2, 2562}, {135, 781}, {138, 788},
                                        {139, 784}, {140, 782}, {157, 776}, {162, 794}, {167, 799}, {171, 803}};
    // A lookup from index to address: for example, MyScrollBar[135] must be bound to 781.
    for (auto [index, addr] : byIndex) EXPECT_EQ(controls_.MyScrollBar[index]->Addr(), addr) << index;
    // The mute flags the output levels show, and the common levels' own.
    const std::map<int, int> mutes = {{1028, 2576}, {1029, 2577}, {1284, 2578}, {1285, 2579}, {1540, 2580},
                                      {1795, 2581}, {2560, 2593}, {2561, 2594}, {2562, 2595}};
    // A lookup from slider address to mute flag: for example, the slider at 1284 must report flag
    // 2578.
    for (auto [addr, flag] : mutes) EXPECT_EQ(controls_.SliderAt(addr)->MuteRAMindex(), flag) << addr;
}

// Sliders that show nothing are bound but have no place; every other control sits inside its band.
TEST_F(BuiltWindow, OnlyTheSlidersThatShowNothingAreOutOfSight) {
    for (const MScrollBar* s : controls_.MyScrollBar) {
        // A parked slider's right edge is at or left of x = 0. The equality makes a visible slider
        // outside 794..803 fail if it is parked, and a hidden one fail if it is placed.
        const bool outOfSight = s->x() + s->width() <= 0;
        const bool effectEqElsewhere = s->Addr() >= 794 && s->Addr() <= 803; // groups 1 and 2 wait off the panel
        EXPECT_EQ(outOfSight, !s->TVisible() || effectEqElsewhere) << s->objectName().toStdString();
    }
}

// A placed rectangle with the name the failure messages print.
struct Placed {
    QRect rect;
    QString what;
};

// Every control, caption and group title of each band: inside the band, on no other, and every text
// inside its field.
TEST_F(BuiltWindow, NothingOverlapsNothingLeavesItsBandAndEveryTextFits) {
    const QFontMetricsF metrics(SkinTextFont());
    for (int a = 0; a < kAreaCount; ++a) {
        const auto area = static_cast<Area>(a);
        SkinPanel* panel = controls_.Area(area);
        // Children are in panel coordinates, so the band starts at 0,0. Its height is that of the
        // area's rectangle in a window 772 high.
        const QRect bounds(0, 0, WindowGeometry::kWidth, AreaRect(area, QSize(WindowGeometry::kWidth, 772)).height());
        std::vector<Placed> placed;
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Parked sliders are left out, so they count neither as leaving the band nor as
            // overlapping.
            if (w->x() + w->width() <= 0) continue; // parked
            placed.push_back({w->geometry(), w->objectName()});
        }
        // The width check uses the advance, the horizontal space the text takes up, against the
        // field's left and right edges. The height check uses the tight ink box placed at the
        // drawing origin, against the field's top and bottom.
        auto fits = [&](const QRect& field, const QString& text, const QPointF& origin) {
            const QRectF ink = metrics.tightBoundingRect(text).translated(origin);
            const qreal advance = metrics.horizontalAdvance(text);
            EXPECT_LE(advance, field.width()) << text.toStdString();
            EXPECT_GE(origin.x(), field.left()) << text.toStdString();
            EXPECT_LE(origin.x() + advance, field.left() + field.width()) << text.toStdString();
            EXPECT_GE(ink.top(), field.top()) << text.toStdString();
            EXPECT_LE(ink.bottom(), field.top() + field.height()) << text.toStdString();
        };
        for (const SkinPanel::Caption& c : panel->Captions()) {
            EXPECT_FALSE(c.text.isEmpty());
            placed.push_back({c.field, QStringLiteral("caption ") + c.text});
            fits(c.field, c.text, SkinPanel::TextOrigin(c));
        }
        for (const LayoutWell& w : MainWells()) {
            if (w.area != area) continue;
            const QRect title = WellTitleField(w);
            EXPECT_TRUE(bounds.contains(QRect(w.x, w.y, w.w, w.h))) << w.title;
            // A null title field means the well has no title to place, though its frame has
            // already been checked against the band.
            if (title.isNull()) continue;
            placed.push_back({title, QStringLiteral("title ") + QString::fromUtf8(w.title)});
            // Titles are drawn from a baseline 12 pixels below the top of their field.
            fits(title, QString::fromUtf8(w.title), QPointF(title.left(), title.top() + 12));
        }
        // Each pair is compared once (j > i). QRect::intersects is false for rectangles that only
        // touch, so controls may sit edge to edge.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(bounds.contains(placed[i].rect)) << placed[i].what.toStdString() << " leaves band " << a;
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect))
                    << placed[i].what.toStdString() << " overlaps " << placed[j].what.toStdString() << " in band " << a;
        }
    }
}

// Each text needs 8 pixels beyond its advance. Command1 switches between its two captions, and
// "999Hz" is a three-digit rate for Command5.
TEST_F(BuiltWindow, ThePushButtonsHoldTheirLongestTexts) {
    const std::vector<std::pair<QPushButton*, QString>> cases = {
        {controls_.Command1, QStringLiteral("联机开启")}, {controls_.Command1, QStringLiteral("联机关闭")},
        {controls_.Command5, QStringLiteral("999Hz")}};
    for (const auto& [button, text] : cases) {
        const QFontMetrics m(button->font());
        EXPECT_LE(m.horizontalAdvance(text) + 8, button->width()) << text.toStdString();
    }
}

// Worked examples: a 1080 screen gives 800 and a 1024 screen gives 772, while 520 and 400 both
// give the floor of 520. The graph takes the window's height less 355, which is 417 at 772.
TEST(WindowGeometry, HeightFollowsTheScreenButNeverGoesBelow520) {
    EXPECT_EQ(WindowGeometry::WindowHeightFor(1080), 800);
    EXPECT_EQ(WindowGeometry::WindowHeightFor(1024), 772);
    EXPECT_EQ(WindowGeometry::WindowHeightFor(520), 520);
    EXPECT_EQ(WindowGeometry::WindowHeightFor(400), 520);
    EXPECT_EQ(GraphRect(QSize(980, 772)).height(), 772 - 355);
}

} // namespace
} // namespace orv
