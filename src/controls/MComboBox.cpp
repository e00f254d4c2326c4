/*
 * Implements a skinned drop-down selector whose look comes from a ShowType table (StyleOf) that
 * gives its item texts, skin picture ids and pixel geometry. A press on the box opens a
 * ComboPopupList, which is a separate floating window. Hovering a row in it moves current_ at
 * once, and pressing a row closes the list and emits ItemSelected. Closing the list any other way
 * goes through DropClosed, which under RestoreOpeningItem puts back the item that was current when
 * the list opened. Refresh redraws the box onto surface_ and records each picture id in drawn_,
 * then shows and places the popup or hides it to match dropped_.
 */
#include "MComboBox.h"

#include "ComboPopupList.h"
#include "SkinPainter.h"
#include "ValueScales.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

constexpr double kTwipsPerPixel = 15.0;

QStringList PresetItems() {
    return {QStringLiteral("POP"), QStringLiteral("PRO"), QStringLiteral("STE"), QStringLiteral("P01"),
            QStringLiteral("P02"), QStringLiteral("P03"), QStringLiteral("P04"), QStringLiteral("P05"),
            QStringLiteral("P06"), QStringLiteral("P07")};
}

} // namespace

MComboBox::Style MComboBox::StyleOf(int showType) {
    Style s;
    // Wide boxes draw the frame 3 pixels right and the item picture at (6,6). Their pressed arrow
    // sits 2 pixels lower than the raised one (7 against 5).
    auto wide = [&s](QStringList items, int base) {
        s.items = std::move(items);
        s.itemBase = base;
        s.itemX = 6;
        s.itemY = 6;
        s.frame = 150;
        s.frameX = 3;
        s.arrowUp = 151;
        s.arrowDown = 152;
        s.arrowX = 117;
        s.arrowY = 5;
        s.arrowDownY = 7;
        s.width = 138;
        s.height = 21;
    };
    // Short boxes keep frameX at 0 and take the item offset from the caller, so only ShowType 3
    // shifts its item pictures, to (6,4).
    auto shortBox = [&s](QStringList items, int base, float x, float y) {
        s.items = std::move(items);
        s.itemBase = base;
        s.itemX = x;
        s.itemY = y;
        s.frame = 384;
        s.arrowUp = 227;
        s.arrowDown = 228;
        s.arrowX = 74;
        s.arrowY = 6;
        s.arrowDownY = 8;
        s.width = 87;
        s.height = 20;
    };
    switch (showType) {
    case 0:
        wide({QStringLiteral("LinkWitz 48dB"), QStringLiteral("LinkWitz 24dB"), QStringLiteral("ButterWorth 12dB"),
              QStringLiteral("Bessel 24dB"), QStringLiteral("Bessel 12dB")},
             153);
        break;
    case 1: wide({QStringLiteral("ButterWorth 12dB"), QStringLiteral("ButterWorth 24dB")}, 224); break;
    // The picture of item i is always skin picture itemBase + i, so a list's pictures must be
    // consecutive ids in the same order as its texts.
    case 2: shortBox(PresetItems(), 229, 0, 0); break;
    case 3:
        shortBox({QStringLiteral("用户定义"), QStringLiteral("房间"), QStringLiteral("小厅"), QStringLiteral("大厅"),
                  QStringLiteral("人声")},
                 318, 6, 4);
        break;
    case 4: shortBox({QStringLiteral("自动"), QStringLiteral("手动")}, 363, 0, 0); break;
    case 5: shortBox({QStringLiteral("关"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 365, 0, 0); break;
    case 6:
        shortBox({QStringLiteral("-6dB"), QStringLiteral("-3dB"), QStringLiteral("0dB"), QStringLiteral("+3dB")}, 369, 0, 0);
        break;
    case 7:
        // ShowType 7 starts from the short preset box and then overrides it. Because arrowUp and
        // arrowDown are the same picture, the pressed state shows only as a 1-pixel drop (y 2 to
        // 3).
        shortBox(PresetItems(), 229, 0, 0);
        s.frame = 393;
        s.arrowUp = s.arrowDown = 394;
        s.arrowX = 54;
        s.arrowY = 2;
        s.arrowDownY = 3;
        s.width = 70;
        s.height = 21;
        break;
    default: break; // no items, no frame, the wide arrow, 87 x 20
    }
    return s;
}

MComboBox::MComboBox(QWidget* parent) : BoundControl(parent, QStringLiteral("0")) {
    setFocusPolicy(Qt::StrongFocus);
    // The popup is created and its signals connected before ApplyDesign, because ApplyDesign fills
    // and sizes it.
    popup_ = new ComboPopupList(this);
    connect(popup_, &ComboPopupList::RowHovered, this, &MComboBox::OnRowHovered);
    connect(popup_, &ComboPopupList::RowPressed, this, &MComboBox::OnRowPressed);
    ApplyDesign(MComboBoxDesign{});
}

MComboBox::~MComboBox() = default;

void MComboBox::ApplyDesign(const MComboBoxDesign& d) {
    showType_ = d.ShowType;
    enabled_ = d.Enabled;
    const Style s = StyleOf(showType_);
    popup_->SetItems(s.items);
    // The popup is narrower than the box by 50 twips, about 3.3 pixels, rounded: a 138-wide box
    // gives lround(134.67) = 135, and an 87-wide box gives 84.
    const int popupWidth = static_cast<int>(std::lround(s.width - 50 / kTwipsPerPixel));
    popup_->resize(popupWidth, ComboPopupList::HeightFor(static_cast<int>(s.items.size())));
    // Item 0 is selected even when the list is empty (an unknown ShowType). Refresh and
    // CurrentText bounds-check current_, so the box then draws no item and reports empty text.
    current_ = 0;
    popup_->SetCurrent(current_);
    SetSpecialFeature(d.SpecialFeature);
    FitSize();
}

int MComboBox::ItemCount() const { return popup_->Count(); }

void MComboBox::SetValue(int v) {
    // Out-of-range values are clamped rather than rejected. With 3 items, 7 becomes 2 and -5
    // becomes -1, and an empty list turns any value into -1.
    if (v >= ItemCount()) v = ItemCount() - 1;
    if (v < 0) v = -1; // no item: the box shows its empty frame
    current_ = v;
    popup_->SetCurrent(v);
    Refresh();
}

void MComboBox::FitSize() {
    // setFixedSize can deliver a resizeEvent, which calls FitSize again. The flag stops that
    // re-entry. The box size always comes from the style, whatever size is requested.
    if (fitting_) return;
    const Style s = StyleOf(showType_);
    fitting_ = true;
    setFixedSize(s.width, s.height);
    // Only the popup's width follows the style here; its height stays as ApplyDesign set it from
    // the item count.
    popup_->resize(static_cast<int>(std::lround(s.width - 50 / kTwipsPerPixel)), popup_->height());
    fitting_ = false;
}

void MComboBox::resizeEvent(QResizeEvent*) { FitSize(); }

// A blocked selector ignores the mouse; a list it left open would float above everything with
// nothing able to close it, so it closes without a choice.
bool MComboBox::Blocked() {
    // UpdateHidden runs first so that hidden_ is current before it is tested.
    UpdateHidden();
    const bool blocked = !enabled_ || hidden_;
    if (blocked && dropped_) CloseWithoutChoice();
    return blocked;
}

void MComboBox::DropClosed() {
    dropped_ = false;
    pressed_ = false;
    // Under KeepRowUnderPointer, current_ keeps whichever row was last hovered, because
    // OnRowHovered has already moved it.
    if (closeRule_ == ComboCloseRule::RestoreOpeningItem) {
        current_ = openingItem_;
        popup_->SetCurrent(current_);
    }
}

void MComboBox::Refresh() {
    UpdateHidden();
    // A list left open on a selector that became hidden or disabled is closed here without a
    // choice before drawing.
    if ((hidden_ || !enabled_) && dropped_) DropClosed();
    NotifyAccessibility();
    // Until the background is ready, nothing is drawn and drawn_ keeps the previous redraw. An
    // open list is left as it is, and a closed one is hidden.
    if (!backgroundReady_) {
        if (!dropped_) popup_->hide();
        return;
    }
    drawn_.clear();
    QPainter& p = surface_.BeginCompose();
    const Style s = StyleOf(showType_);
    auto draw = [&](int id, float x, float y) {
        drawn_.push_back(id);
        DrawSkinImage(p, id, x, y);
    };
    // Draw order is frame, current item, arrow, then skin picture 316 over everything when hidden
    // or disabled. DrawnImages reports the same sequence.
    if (s.frame != 0) draw(s.frame, s.frameX, s.frameY);
    if (current_ >= 0 && current_ < ItemCount() && s.itemBase != 0) draw(s.itemBase + current_, s.itemX, s.itemY);
    if (pressed_) draw(s.arrowDown, s.arrowX, s.arrowDownY);
    else draw(s.arrowUp, s.arrowX, s.arrowY);
    if (hidden_ || !enabled_) draw(316, 0, 0);
    update();
    if (!dropped_) {
        popup_->hide();
        return;
    }
    PlacePopup();
    popup_->show(); // a stays-on-top tool window: mapped in front of every other window
}

QRect MComboBox::PopupGeometry(const QRect& box, int popupWidth, int popupHeight, int screenBottom) {
    const double t = kTwipsPerPixel;
    // Works in twips, 15 per pixel, and rounds back to pixels at the end. The list starts 30 twips
    // (2 pixels) right of the box and overlaps the box's bottom edge by 19 twips.
    const double left = box.left() * t + 30;
    const double boxBottom = (box.top() + box.height()) * t;
    double top = boxBottom - 19;
    // The list flips above the box when it would reach the screen bottom. For a 21-high box at y
    // 700 with a 100-high list on a 768 screen: 10815 - 99 + 1500 = 12216 >= 11520, so top =
    // (10500 - 1500 - 1) / 15, which rounds to 600. At y 200 the test fails and the list starts at
    // lround(3296 / 15) = 220.
    if (boxBottom - 99 + popupHeight * t >= screenBottom * t) top = box.top() * t - popupHeight * t - 1;
    return QRect(static_cast<int>(std::lround(left / t)), static_cast<int>(std::lround(top / t)), popupWidth, popupHeight);
}

void MComboBox::PlacePopup() {
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* scr = screen();
    // QRect::bottom is inclusive, so +1 gives the screen's lower edge. A screenless widget assumes
    // a 768-pixel screen.
    const int screenBottom = scr ? scr->geometry().bottom() + 1 : 768;
    popup_->setGeometry(PopupGeometry(box, popup_->width(), popup_->height(), screenBottom));
}

void MComboBox::mousePressEvent(QMouseEvent*) {
    // A mouse press ends keyboard focus before the press is handled, whether or not the selector
    // is blocked.
    EndKeyboardFocus();
    PressOnBox();
}

void MComboBox::mouseReleaseEvent(QMouseEvent*) { ReleaseOnBox(); }

void MComboBox::PressOnBox() {
    if (Blocked()) return;
    // pressed_ draws the lowered arrow. Its release, via ReleaseOnBox, raises it again.
    pressed_ = true;
    if (dropped_) {
        CloseWithoutChoice();
        return;
    }
    dropped_ = true;
    // The item current at opening is what DropClosed restores under RestoreOpeningItem.
    openingItem_ = current_;
    Refresh();
}

void MComboBox::ReleaseOnBox() {
    if (Blocked()) return;
    pressed_ = false;
    Refresh();
}

void MComboBox::CloseWithoutChoice() {
    const bool held = pressed_;
    DropClosed();
    pressed_ = held; // a press on the box that closes the list is still held until its release
    Refresh();
}

void MComboBox::OnRowHovered(int row) {
    if (Blocked() || !dropped_) return;
    if (row < 0 || row >= ItemCount()) return;
    current_ = row;
    // Only the popup's highlight is updated; the box picture catches up at the next Refresh.
    popup_->SetCurrent(row);
}

void MComboBox::OnRowPressed() {
    if (Blocked() || !dropped_) return;
    // dropped_ is cleared before Refresh so that the redraw hides the popup. ItemSelected is
    // emitted after that, with the row last hovered.
    dropped_ = false;
    Refresh();
    int index = current_;
    emit ItemSelected(index);
}

void MComboBox::focusOutEvent(QFocusEvent* e) {
    BoundControl::focusOutEvent(e);
    // Losing focus while the list is open closes it without a choice.
    if (Blocked() || !dropped_) return;
    CloseWithoutChoice();
}

void MComboBox::PressBox() {
    // A full press and release, so the arrow ends raised and the list toggles as a mouse click
    // would toggle it.
    PressOnBox();
    ReleaseOnBox();
}

bool MComboBox::ChooseItem(int row) {
    if (Blocked() || row < 0 || row >= ItemCount()) return false;
    // An already open list is left open. Opening a closed one first means the choice runs through
    // the same hover and press path as the mouse.
    if (!dropped_) PressBox();
    OnRowHovered(row);
    OnRowPressed();
    return true;
}

// The keyboard's way through the list: Space or Enter (or Alt+Down) opens it, Up and Down move the
// highlighted row, Space or Enter picks it, Escape closes the list without a choice.
void MComboBox::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool pick = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
    if (!KeyboardFocus() || Blocked()) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (!dropped_ && (pick || (k == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
        PressBox();
    } else if (dropped_ && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        // Up on the first row and Down on the last row stay where they are.
        OnRowHovered(std::clamp(current_ + (k == Qt::Key_Down ? 1 : -1), 0, ItemCount() - 1));
    } else if (dropped_ && pick) {
        OnRowPressed();
    } else if (dropped_ && k == Qt::Key_Escape) {
        CloseWithoutChoice();
    } else {
        QWidget::keyPressEvent(e);
    }
}

QString MComboBox::CurrentText() const {
    const QStringList& items = popup_->Items();
    return current_ >= 0 && current_ < items.size() ? items[current_] : QString();
}

AccessibleLook MComboBox::Look() const {
    AccessibleLook look;
    look.value = CurrentText();
    // isEnabled covers the widget or its parents being disabled by Qt, beside the selector's own
    // enabled_ and hidden_ flags.
    look.unavailable = !enabled_ || hidden_ || !isEnabled();
    // The item chosen, for the screen readers that read a combo box's value from its description.
    look.description = hidden_ ? QString::fromUtf8(kHiddenByDeviceText) + QStringLiteral(", ") + look.value : look.value;
    return look;
}

void MComboBox::hideEvent(QHideEvent*) {
    // The popup is a separate window, so it has to be closed and hidden here explicitly.
    // DropClosed does not redraw, and Refresh is not called.
    if (!dropped_) return;
    DropClosed();
    popup_->hide();
}

} // namespace orv
