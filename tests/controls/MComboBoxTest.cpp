/*
 * Exercises the MComboBox selector and its ComboPopupList, a top-level list window placed under or
 * over the box. Each test gets a new, shown window so that the list can be placed in screen
 * coordinates. The fixture then applies a design whose first field, the show type, fixes the item
 * count, pictures and size, and makes the background ready. While the list is open the value
 * follows the row under the pointer. Pressing a row closes the list before ItemSelected; any other
 * close brings back the earlier value, unless the close rule keeps the hovered row.
 */
#include "ComboPopupList.h"
#include "MComboBox.h"
#include "TestContext.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv {
namespace {

// A point `into` pixels below the top of a row of an open list.
double RowY(int row, double into) {
    // The list has a frame above row 0 and then rows of equal height, so row r starts at the frame
    // plus r row heights.
    return ComboPopupList::kFramePixels + row * ComboPopupList::kRowPixels + into;
}

bool Drew(const MComboBox& m, int id) {
    const auto& d = m.DrawnImages();
    return std::find(d.begin(), d.end(), id) != d.end();
}

class SelectorTest : public ::testing::Test {
protected:
    // A new window for each test keeps the position one test gives the window from reaching the
    // next.
    void SetUp() override { window_ = std::make_unique<QWidget>(); }
    MComboBox* Make(int showType, bool enabled = true) {
        auto* m = new MComboBox(window_.get());
        m->SetContext(&ctx_);
        m->ApplyDesign({showType, enabled, QStringLiteral("0")});
        m->move(20, 20);
        window_->resize(300, 200);
        window_->show();
        // Waiting for exposure means the window is on screen before the background is made ready
        // and before positions are mapped to the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        m->BkGround_Init();
        return m;
    }
    std::unique_ptr<QWidget> window_;
    test::TestContext ctx_;
};

TEST_F(SelectorTest, WrittenValuesAreLimitedToTheList) {
    MComboBox* m = Make(2);
    EXPECT_EQ(m->size(), QSize(87, 20));
    // Show type 2 has 10 items, so 12 clamps to 9 and that item is drawn with the frame and arrow.
    // -2 clamps to -1, which draws no item picture.
    m->SetValue(12);
    EXPECT_EQ(m->Value(), 9);
    EXPECT_TRUE(Drew(*m, 238)); // "P07"
    EXPECT_TRUE(Drew(*m, 384));
    EXPECT_TRUE(Drew(*m, 227));
    m->SetValue(-2);
    EXPECT_EQ(m->Value(), -1);
    EXPECT_FALSE(Drew(*m, 229)); // no item picture, just the frame
}

// Each case gives the item count, the frame, first-item and arrow pictures, and the size for one
// show type.
TEST_F(SelectorTest, EachShowTypeHasItsPicturesAndSize) {
    const struct {
        int type, items, frame, firstItem, arrow, w, h;
    } cases[] = {
        {0, 5, 150, 153, 151, 138, 21}, {1, 2, 150, 224, 151, 138, 21}, {2, 10, 384, 229, 227, 87, 20},
        {3, 5, 384, 318, 227, 87, 20},  {4, 2, 384, 363, 227, 87, 20},  {5, 4, 384, 365, 227, 87, 20},
        {6, 4, 384, 369, 227, 87, 20},  {7, 10, 393, 229, 394, 70, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MComboBox* m = Make(c.type);
        EXPECT_EQ(m->ItemCount(), c.items);
        EXPECT_EQ(m->size(), QSize(c.w, c.h));
        EXPECT_TRUE(Drew(*m, c.frame));
        EXPECT_TRUE(Drew(*m, c.firstItem)); // a selector just built shows item 0
        EXPECT_TRUE(Drew(*m, c.arrow));
    }
    EXPECT_EQ(Make(3)->Popup()->Items().front(), QStringLiteral("用户定义"));
}

// The first press opens the list and marks the box pressed. The release does not close it; the
// next full click does, with no ItemSelected.
TEST_F(SelectorTest, PressingTheBoxTwiceOpensAndClosesWithoutAChoice) {
    MComboBox* m = Make(3);
    QSignalSpy picked(m, &MComboBox::ItemSelected);
    QTest::mousePress(m, Qt::LeftButton);
    EXPECT_TRUE(m->Dropped());
    EXPECT_TRUE(m->Pressed());
    EXPECT_TRUE(Drew(*m, 228));
    EXPECT_TRUE(m->Popup()->isVisible());
    EXPECT_TRUE(m->Popup()->isWindow());
    QTest::mouseRelease(m, Qt::LeftButton);
    QTest::mouseClick(m, Qt::LeftButton);
    EXPECT_FALSE(m->Dropped());
    EXPECT_FALSE(m->Popup()->isVisible());
    EXPECT_EQ(picked.count(), 0);
}

// Hovering row 3 sets Value to 3 while the list is open, and closing by a click on the box brings
// back 1. With KeepRowUnderPointer the hovered row 4 stays instead. The list pointer taken at the
// first opening is reused at the second.
TEST_F(SelectorTest, TheHighlightFollowsThePointerAndClosingWithoutAChoiceRestoresTheItem) {
    MComboBox* m = Make(3);
    m->SetValue(1);
    QSignalSpy picked(m, &MComboBox::ItemSelected);
    QTest::mouseClick(m, Qt::LeftButton);
    ComboPopupList* list = m->Popup();
    test::MoveTo(list, QPointF(10, RowY(3, 2))); // row 3
    EXPECT_EQ(m->Value(), 3);
    EXPECT_EQ(list->Current(), 3);
    QTest::mouseClick(m, Qt::LeftButton);
    EXPECT_EQ(m->Value(), 1);
    EXPECT_EQ(picked.count(), 0);

    m->SetCloseRule(ComboCloseRule::KeepRowUnderPointer);
    QTest::mouseClick(m, Qt::LeftButton);
    test::MoveTo(list, QPointF(10, RowY(4, 2)));
    QTest::mouseClick(m, Qt::LeftButton);
    EXPECT_EQ(m->Value(), 4);
}

// The handler records whether the list was still visible, which shows the list is hidden before
// ItemSelected is emitted. The pointer moves over the row before pressing it.
TEST_F(SelectorTest, PressingARowPicksItAfterTheListCloses) {
    MComboBox* m = Make(0);
    int seen = -1;
    bool listOpenWhenPicked = true;
    QObject::connect(m, &MComboBox::ItemSelected, m, [&](int index) {
        seen = index;
        listOpenWhenPicked = m->Popup()->isVisible();
    });
    QTest::mouseClick(m, Qt::LeftButton);
    test::MoveTo(m->Popup(), QPointF(10, RowY(2, 5)));
    test::PressAt(m->Popup(), QPointF(10, RowY(2, 5)));
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(listOpenWhenPicked);
    EXPECT_FALSE(m->Dropped());
    EXPECT_EQ(m->Value(), 2);
}

// A focus-out closes the list without choosing anything.
TEST_F(SelectorTest, LosingTheFocusClosesTheList) {
    MComboBox* m = Make(2);
    QSignalSpy picked(m, &MComboBox::ItemSelected);
    QTest::mouseClick(m, Qt::LeftButton);
    ASSERT_TRUE(m->Dropped());
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(m, &out);
    EXPECT_FALSE(m->Dropped());
    EXPECT_EQ(picked.count(), 0);
}

// The arguments are the box, the list width, the list height and the screen height, at 15 twips to
// the pixel. Worked: a box at y 685 with height 20 ends at 705, and 705 - 6.6 + 68 = 766.4 < 768,
// so the list opens below. At 687 the sum is 768.4, so the list opens above.
TEST_F(SelectorTest, ListOpensUpwardsNearTheBottomOfTheScreen) {
    // A 138 x 21 box with a 68-pixel list on a 768-pixel screen.
    const QRect high = MComboBox::PopupGeometry(QRect(100, 300, 138, 21), 135, 68, 768);
    EXPECT_EQ(high.top(), 320); // 19 twips above the box's bottom edge
    EXPECT_EQ(high.left(), 102); // 30 twips in
    const QRect low = MComboBox::PopupGeometry(QRect(100, 700, 138, 21), 135, 68, 768);
    EXPECT_EQ(low.bottom(), 699); // above the box
    EXPECT_EQ(low.height(), 68);
    // The turning point: box bottom - 99 twips + list height reaches the screen height.
    EXPECT_GT(MComboBox::PopupGeometry(QRect(0, 685, 138, 20), 135, 68, 768).top(), 685);
    EXPECT_LT(MComboBox::PopupGeometry(QRect(0, 687, 138, 20), 135, 68, 768).top(), 687);
}

// The width is 138 - 50/15 = 134.7, rounded to 135. The height is 18 pixels per row plus a
// one-pixel frame above and below. So row 0 covers y 1 up to 19, and with five rows y 91 is past
// the last row.
TEST_F(SelectorTest, ListIsFiftyTwipsNarrowerAndAsHighAsItsRows) {
    MComboBox* m = Make(0);
    EXPECT_EQ(m->Popup()->width(), 135);
    EXPECT_EQ(m->Popup()->height(), 5 * 18 + 2);
    EXPECT_EQ(Make(2)->Popup()->height(), 10 * 18 + 2);
    EXPECT_EQ(Make(1)->Popup()->height(), 2 * 18 + 2);
    // The pointer picks the row painted under it; the frame and the space below the rows pick none.
    const ComboPopupList* list = m->Popup();
    const struct {
        double y;
        int row;
    } cases[] = {{0.5, -1}, {1, 0}, {18.9, 0}, {19, 1}, {72.9, 3}, {73, 4}, {90.9, 4}, {91, -1}};
    for (const auto& c : cases) EXPECT_EQ(list->RowAt(c.y), c.row) << c.y;
}

// Disabling draws veil 316 and stops the list opening, and re-enabling needs a Refresh to remove
// the veil. An address in the hidden set has the same effect after Refresh.
TEST_F(SelectorTest, DisabledOrHiddenSelectorIsVeiledAndDoesNotOpen) {
    MComboBox* off = Make(6, false);
    EXPECT_TRUE(Drew(*off, 316));
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_FALSE(off->Dropped());
    off->SetEnabled(true);
    off->Refresh();
    EXPECT_FALSE(Drew(*off, 316));

    MComboBox* hidden = Make(3);
    hidden->SetAddr(810);
    ctx_.hidden.insert(810);
    hidden->Refresh();
    EXPECT_TRUE(Drew(*hidden, 316));
    QTest::mouseClick(hidden, Qt::LeftButton);
    EXPECT_FALSE(hidden->Dropped());
}

// The list floats above every window: a selector disabled or hidden while its list is open must not
// leave the list standing where nothing can close it.
TEST_F(SelectorTest, AListOpenWhenItsSelectorIsDisabledOrHiddenCloses) {
    MComboBox* m = Make(3);
    m->SetAddr(810);
    m->SetValue(1);
    QSignalSpy picked(m, &MComboBox::ItemSelected);
    QTest::mouseClick(m, Qt::LeftButton);
    test::MoveTo(m->Popup(), QPointF(10, RowY(3, 2)));
    // Disabling plus Refresh closes the open list and drops the hovered row 3, so the value stays
    // 1.
    m->SetEnabled(false);
    m->Refresh();
    EXPECT_FALSE(m->Dropped());
    EXPECT_FALSE(m->Popup()->isVisible());
    EXPECT_EQ(m->Value(), 1);

    m->SetEnabled(true);
    QTest::mouseClick(m, Qt::LeftButton);
    ASSERT_TRUE(m->Popup()->isVisible());
    ctx_.hidden.insert(810); // no redraw yet: the next press closes the list and picks nothing
    test::MoveTo(m->Popup(), QPointF(10, RowY(2, 2)));
    test::PressAt(m->Popup(), QPointF(10, RowY(2, 2)));
    EXPECT_FALSE(m->Dropped());
    EXPECT_FALSE(m->Popup()->isVisible());
    EXPECT_EQ(m->Value(), 1);

    ctx_.hidden.clear();
    QTest::mouseClick(m, Qt::LeftButton);
    ASSERT_TRUE(m->Dropped());
    // Disabling without a redraw is still noticed at the focus-out, which closes the list.
    m->SetEnabled(false);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(m, &out);
    EXPECT_FALSE(m->Dropped());
    EXPECT_FALSE(m->Popup()->isVisible());
    EXPECT_EQ(picked.count(), 0);
}

} // namespace
} // namespace orv

#include <QScreen>

namespace orv {
namespace {

// Uses the real screen. With the window 60 pixels above the bottom edge, the list must end above
// the box. Near the top of the screen the list starts below the middle of the box.
TEST_F(SelectorTest, ABoxNearTheBottomOfTheScreenOpensItsListAboveItself) {
    MComboBox* m = Make(2);
    const QRect screen = m->screen()->geometry();
    window_->move(screen.left() + 50, screen.bottom() - 60);
    QTest::mouseClick(m, Qt::LeftButton);
    ASSERT_TRUE(m->Dropped());
    const QRect box(m->mapToGlobal(QPoint(0, 0)), m->size());
    EXPECT_LT(m->Popup()->geometry().bottom(), box.top());
    // Closes the list before the window moves, so the next click opens it again at the new place.
    QTest::mouseClick(m, Qt::LeftButton);

    window_->move(screen.left() + 50, screen.top() + 50);
    QTest::mouseClick(m, Qt::LeftButton);
    const QRect high(m->mapToGlobal(QPoint(0, 0)), m->size());
    EXPECT_GT(m->Popup()->geometry().top(), high.center().y());
}

} // namespace
} // namespace orv
