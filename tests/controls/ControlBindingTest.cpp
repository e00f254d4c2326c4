#include "ControlBinding.h"
#include "MScrollBar.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ParseBindingTag, TurnsKindMenuAddressIntoAnAddress) {
    const struct {
        const char* tag;
        int addr;
    } cases[] = {
        {"EQ,3,8", 776},       {"EQ,3,&H1A", 794}, {"Common,10,2", 2562}, {"EQF,0,&HF", 15},
        {"Group,7,&h15", 1813}, {"EQT,4,6", 1030},  {"Button", -1},        {"&HA10", -1},
        {"Group,3", -1},        {"a,1,2,3", -1},    {"", -1},              {"Group,x,8", -1},
        {"Group,3,&HZZ", -1},   {"Group,3,", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseBindingTag(c.tag), c.addr) << c.tag;
}

TEST(ParseBindingTag, RoundsAFractionalAddressHalfToEven) {
    EXPECT_EQ(ParseBindingTag("Group,0,2.5"), 2);
    EXPECT_EQ(ParseBindingTag("Group,0,3.5"), 4);
}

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

    const QStringList problems = BindWindowControls(window);
    EXPECT_EQ(fader->Addr(), 776);
    EXPECT_EQ(common->Addr(), 2560);
    EXPECT_EQ(untagged->Addr(), 42); // an empty tag leaves Addr alone
    EXPECT_EQ(button->Addr(), -1);
    EXPECT_EQ(broken->Addr(), -1);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("broken")));
}

} // namespace
} // namespace orv
