/*
 * Draws the open list of a selector and turns the pointer's position into row numbers. RowAt maps
 * a vertical offset to a row. Pointer moves report the row under the pointer. A press is reported
 * without a row of its own. SetItems and SetCurrent only store their value and schedule a repaint.
 */
#include "ComboPopupList.h"

#include "SkinPainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace orv {

ComboPopupList::ComboPopupList(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    hide();
}

void ComboPopupList::SetItems(const QStringList& items) {
    items_ = items;
    update();
}

void ComboPopupList::SetCurrent(int index) {
    // An unchanged index skips the repaint.
    if (current_ == index) return;
    current_ = index;
    update();
}

int ComboPopupList::RowAt(double y) const {
    // The offset is converted to twips and rounded to a whole twip before dividing, so row
    // boundaries fall on multiples of 270 twips. For example, y = 19 gives (19 - 1) x 15 = 270
    // twips, which is row 1. The top frame pixel, y = 0, gives -15 and so -1.
    const double twips = std::nearbyint((y - kFramePixels) * kTwipsPerPixel);
    if (twips < 0) return -1;
    const int row = static_cast<int>(twips / kRowTwips);
    return row < Count() ? row : -1;
}

void ComboPopupList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0b, 0x0e, 0x11));
    // The face and weight of the item pictures on the closed box.
    QFont f = SkinTextFont();
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < Count(); ++i) {
        const QRectF r(kFramePixels, kFramePixels + i * kRowPixels, width() - 2 * kFramePixels, kRowPixels);
        if (i == current_) {
            p.fillRect(r, QColor(0x2e, 0xc8, 0xf2));
            p.setPen(QColor(0x06, 0x10, 0x14));
        } else {
            p.setPen(QColor(0xdd, 0xdd, 0xdd));
        }
        p.drawText(r.adjusted(5, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, items_[i]);
    }
    p.setPen(QColor(0x2e, 0xc8, 0xf2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void ComboPopupList::mouseMoveEvent(QMouseEvent* e) {
    const int row = RowAt(e->position().y());
    if (row >= 0) emit RowHovered(row);
}

void ComboPopupList::mousePressEvent(QMouseEvent*) { emit RowPressed(); }

} // namespace orv
