/*
 * Checks the behaviour that the three bound control kinds (slider, flag button and selector) share
 * when they are driven only through the BoundControl base. The fixture parents each control to one
 * window and points it at a TestContext. The tests change the context's closing and hidden fields
 * to steer what BkGround_Init and Refresh do. Property writes through Qt's meta-object system are
 * compared with the typed getters. A page-like sequence of hide, background capture, show and
 * refresh is checked for every kind.
 */
#include "BoundControl.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "TestContext.h"

#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace orv {
namespace {

// One of each kind of bound control, held the way a window holds a page: as a list of the base.
class BoundControlTest : public ::testing::Test {
protected:
    BoundControlTest() {
        window_.resize(400, 300);
        // The window is the Qt parent of each control, so the raw pointers in controls_ need no
        // deleting. The order slider, button, selector is what the index table and the casts below
        // rely on.
        controls_ = {new MScrollBar(&window_), new MBtnFlag(&window_), new MComboBox(&window_)};
        // All three share ctx_, so one change to it steers every control at once.
        for (BoundControl* c : controls_) c->SetContext(&ctx_);
    }
    QWidget window_;
    test::TestContext ctx_;
    std::vector<BoundControl*> controls_;
};

TEST_F(BoundControlTest, EveryKindCarriesItsBindingThroughTheProperties) {
    const char* defaultFeature[] = {"", "0", "0"}; // the slider has no switch word of its own
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        BoundControl* c = controls_[i];
        const char* kind = c->metaObject()->className();
        EXPECT_EQ(c->Addr(), -1) << kind;
        EXPECT_EQ(c->EQindex(), QString()) << kind;
        EXPECT_EQ(c->SpecialFeature(), QLatin1String(defaultFeature[i])) << kind;
        EXPECT_TRUE(c->Enabled()) << kind;
        // ASSERT because Qt's setProperty returns false for a name that is not a declared
        // property, and the reads after it would then mean nothing.
        ASSERT_TRUE(c->setProperty("Addr", 1030)) << kind;
        ASSERT_TRUE(c->setProperty("EQindex", QStringLiteral("10"))) << kind;
        ASSERT_TRUE(c->setProperty("SpecialFeature", QStringLiteral("RevSelect"))) << kind;
        ASSERT_TRUE(c->setProperty("Enabled", false)) << kind;
        EXPECT_EQ(c->Addr(), 1030) << kind;
        EXPECT_EQ(c->property("EQindex").toString(), QStringLiteral("10")) << kind;
        EXPECT_EQ(c->SpecialFeature(), QStringLiteral("RevSelect")) << kind;
        EXPECT_FALSE(c->Enabled()) << kind;
    }
}

TEST_F(BoundControlTest, APageLoopPreparesRefreshesAndHidesEveryKind) {
    // While the context reports closing, BkGround_Init must leave the background unready and
    // capture nothing.
    ctx_.closing = true;
    for (BoundControl* c : controls_) c->BkGround_Init();
    for (BoundControl* c : controls_) {
        EXPECT_FALSE(c->BackgroundReady()) << c->metaObject()->className();
        EXPECT_EQ(c->Surface().CaptureCount(), 0) << c->metaObject()->className();
    }
    ctx_.closing = false;

    for (BoundControl* c : controls_) c->SetAddr(1799);
    window_.show();
    // The page sequence: hide the controls, capture with ShowHide::Hide, then show them.
    // Afterwards each control must hold a background and not count as hidden.
    for (BoundControl* c : controls_) c->hide();
    for (BoundControl* c : controls_) c->BkGround_Init(ShowHide::Hide);
    for (BoundControl* c : controls_) c->show();
    for (BoundControl* c : controls_) {
        EXPECT_TRUE(c->BackgroundReady()) << c->metaObject()->className();
        EXPECT_TRUE(c->Surface().HasBackground()) << c->metaObject()->className();
        EXPECT_FALSE(c->Hidden()) << c->metaObject()->className();
    }

    // Refresh looks the control's address up in ctx_.hidden. Each kind shows hiding its own way:
    // the slider greys, and the button and selector change the image they draw.
    ctx_.hidden = {1799};
    for (BoundControl* c : controls_) c->Refresh();
    for (BoundControl* c : controls_) EXPECT_TRUE(c->Hidden()) << c->metaObject()->className();
    auto* slider = static_cast<MScrollBar*>(controls_[0]);
    auto* button = static_cast<MBtnFlag*>(controls_[1]);
    auto* selector = static_cast<MComboBox*>(controls_[2]);
    EXPECT_TRUE(slider->Greyed());
    EXPECT_EQ(button->DrawnImage(), 304);
    EXPECT_EQ(selector->DrawnImages().back(), 316);

    // An address beyond the parameter table is never hidden, whatever the device says.
    ctx_.hidden = {3000};
    // Both the hidden set and the address move to 3000, so the only difference from the case above
    // is that the address lies beyond the table.
    for (BoundControl* c : controls_) c->SetAddr(3000);
    for (BoundControl* c : controls_) c->Refresh();
    for (BoundControl* c : controls_) EXPECT_FALSE(c->Hidden()) << c->metaObject()->className();
}

// DisabledRefresh makes the button redraw when Enabled changes. Writing through the base pointer,
// both by property and by SetEnabled, shows that the redraw does not depend on calling a setter of
// MBtnFlag.
TEST_F(BoundControlTest, EnabledWrittenThroughThePropertyRedrawsAButtonThatAsksForIt) {
    auto* button = static_cast<MBtnFlag*>(controls_[1]);
    // Three picture indices. The checks below show that the first is drawn while the button is
    // enabled and the third while it is disabled.
    button->SetPNGIndexStr(QStringLiteral("174,175,387"));
    button->SetSpecialFeature(QStringLiteral("DisabledRefresh"));
    button->BkGround_Init();
    EXPECT_EQ(button->DrawnImage(), 174);
    BoundControl* asBase = button;
    asBase->setProperty("Enabled", false);
    EXPECT_EQ(button->DrawnImage(), 387);
    asBase->SetEnabled(true);
    EXPECT_EQ(button->DrawnImage(), 174);
}

} // namespace
} // namespace orv
