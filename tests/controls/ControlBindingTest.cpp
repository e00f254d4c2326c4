/*
 * Checks how control tags become parameter addresses, and how a model-backed context reads those
 * addresses. ParseBindingTag takes a three-part kind,menu,item tag whose numbers are decimal or &H
 * hex. It returns menu*256+item, or -1 when the tag is malformed or falls outside the 0–2999
 * table. TagAddress accepts only a bare number. BindWindowControls applies these rules to the
 * scroll bars in a window and returns one message for each binding-like tag that fails.
 */
#include "ControlBinding.h"
#include "ModelControlContext.h"
#include "MScrollBar.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Worked: "EQ,3,&H1A" is 3*256+26 = 794, and "Group,11,&HB7" is 11*256+183 = 2999, the last
// address accepted; one item more gives 3000 and so -1. The kind word is not checked against a
// list. Hex needs &H or &h followed by plain digits. A sign, a space, or a missing or extra part
// gives -1.
TEST(ParseBindingTag, TurnsKindMenuAddressIntoAnAddress) {
    const struct {
        const char* tag;
        int addr;
    } cases[] = {
        {"EQ,3,8", 776},       {"EQ,3,&H1A", 794}, {"Common,10,2", 2562}, {"EQF,0,&HF", 15},
        {"Group,7,&h15", 1813}, {"EQT,4,6", 1030},  {"Button", -1},        {"&HA10", -1},
        {"Group,3", -1},        {"a,1,2,3", -1},    {"", -1},              {"Group,x,8", -1},
        {"Group,3,&HZZ", -1},   {"Group,3,", -1},      {"Group,3,&H-1A", -1}, {"Group,&H-3,8", -1},
        {"Group,3,&H+1A", -1},  {"Group,3,&H 1A", -1}, {"Group,&HA,2", 2562},
        // Addresses outside the parameter table bind nothing.
        {"Group,11,&HB7", 2999}, {"Group,11,&HB8", -1}, {"Group,12,0", -1}, {"Group,-1,8", -1},
        {"Group,0,-1", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseBindingTag(c.tag), c.addr) << c.tag;
}

// A fractional item is rounded half to even before the address is formed, so in menu 0, 2.5 gives
// 2 and 3.5 gives 4.
TEST(ParseBindingTag, RoundsAFractionalAddressHalfToEven) {
    EXPECT_EQ(ParseBindingTag("Group,0,2.5"), 2);
    EXPECT_EQ(ParseBindingTag("Group,0,3.5"), 4);
}

// A bare number is no binding tag, but the window that wrote it reads it as the address.
TEST(TagAddress, ABareNumberIsTheAddressItDenotes) {
    // Bare numbers use the same 0–2999 range: &HA04 is 10*256+4 = 2564, while &HBB8 is 3000 and is
    // refused. A three-part tag is refused here even though ParseBindingTag accepts it.
    const struct {
        const char* tag;
        int addr;
    } cases[] = {
        {"&HA04", 2564}, {"&ha25", 2597}, {"2571", 2571},  {"&HBB8", -1},       {"3000", -1}, {"-1", -1},
        {"", -1},        {"Button", -1},  {"&H", -1},      {"Common,10,8", -1}, {"&HA0G", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TagAddress(c.tag), c.addr) << c.tag;
}

// An empty tag leaves the address set earlier, and a single word such as Button sets -1 without a
// report. Only tags shaped like bindings that still fail are reported: one with a non-number menu,
// and one with a menu past the table. Each report names the control's object name, in the order
// the controls were created here.
TEST(BindWindowControls, SetsAddrFromTagsAndReportsMalformedOnes) {
    QWidget window;
    auto* fader = new MScrollBar(&window);
    fader->setProperty("Tag", QStringLiteral("EQ,3,8"));
    auto* common = new MScrollBar(&window);
    common->setProperty("Tag", QStringLiteral("Common,10,0"));
    auto* untagged = new MScrollBar(&window);
    untagged->SetAddr(42);
    auto* button = new MScrollBar(&window);
    button->setProperty("Tag", QStringLiteral("Button"));
    auto* broken = new MScrollBar(&window);
    broken->setObjectName(QStringLiteral("broken"));
    broken->setProperty("Tag", QStringLiteral("Group,three,8"));
    auto* beyond = new MScrollBar(&window);
    beyond->setObjectName(QStringLiteral("beyond"));
    beyond->setProperty("Tag", QStringLiteral("Group,20,8"));

    const QStringList problems = BindWindowControls(window);
    EXPECT_EQ(fader->Addr(), 776);
    EXPECT_EQ(common->Addr(), 2560);
    EXPECT_EQ(untagged->Addr(), 42); // an empty tag leaves Addr alone
    EXPECT_EQ(button->Addr(), -1);
    EXPECT_EQ(broken->Addr(), -1);
    EXPECT_EQ(beyond->Addr(), -1);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("broken")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("beyond")));
}

} // namespace
} // namespace orv

#include "MenuVisibility.h"
#include "ParamModel.h"

namespace orv {
namespace {

// The mode changes after the context is built, so the context reads CurrentMode at each lookup.
// Address 2560 still comes from the singing slot in dance mode, while 776 follows the mode.
// SlotZeroValue reads slot zero whatever the mode, and -1 has no record.
TEST(ModelControlContext, GlobalAddressesReadSlotZeroInEitherMode) {
    auto model = std::make_unique<ParamModel>();
    InitParamTable(*model);
    model->ParamTable.at(kSingingSlot, 2560).Value = 33;
    model->ParamTable.at(kDanceSlot, 2560).Value = 77;
    model->ParamTable.at(kSingingSlot, 776).Value = 1;
    model->ParamTable.at(kDanceSlot, 776).Value = 2;
    MenuVisibility visibility;
    ModelControlContext context(*model, &visibility);
    model->CurrentMode = kDanceSlot;
    EXPECT_EQ(context.Record(2560)->Value, 33);
    EXPECT_EQ(context.Record(776)->Value, 2);
    EXPECT_EQ(context.Record(-1), nullptr);
    EXPECT_EQ(context.SlotZeroValue(776), 1);
    EXPECT_FALSE(context.IsHidden(776));
}

} // namespace
} // namespace orv
