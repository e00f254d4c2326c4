/*
 * Paints a skin band by composing its background image into one pixmap, or a flat fill when the
 * cache has no image for the id, then the well frames, well titles and captions. Each paint copies
 * only the needed part of that pixmap. Adding a caption or a well, or resizing, drops the pixmap,
 * so the next paint composes it again.
 */
#include "SkinPanel.h"

#include "SkinImageCache.h"
#include "SkinPainter.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv {

const QColor SkinPanel::kCaptionColour(0xb4, 0xba, 0xc2);
const QColor SkinPanel::kTitleColour(0x5c, 0xc8, 0xea);

namespace {
// A caption's baseline sits this far below the top of its 14-pixel field: the glyphs of the skin
// face reach 12 pixels above the baseline and 2 below it.
constexpr qreal kBaseline = 12;
} // namespace

SkinPanel::SkinPanel(int backgroundId, QWidget* parent) : QWidget(parent), backgroundId_(backgroundId) {
    SkinImageCache::Instance().Load();
    // The composed pixmap covers every pixel, so Qt need not erase the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinPanel::AddCaption(const QRect& field, const QString& text, Align align) {
    captions_.push_back({field, text, align});
    composed_ = QPixmap();
}

void SkinPanel::AddWell(const QRect& rect, const QString& title) {
    wells_.push_back({rect, title});
    composed_ = QPixmap();
}

QPointF SkinPanel::TextOrigin(const Caption& c) {
    const qreal width = QFontMetricsF(SkinTextFont()).horizontalAdvance(c.text);
    qreal x = c.field.left();
    // A 100-pixel field with 40-pixel text starts 30 pixels in when centred and 60 when
    // right-aligned; the floor keeps the start on a whole pixel.
    if (c.align == Align::Centre) x += (c.field.width() - width) / 2;
    if (c.align == Align::Right) x += c.field.width() - width;
    return {std::floor(x), c.field.top() + kBaseline};
}

void SkinPanel::resizeEvent(QResizeEvent*) { composed_ = QPixmap(); }

void SkinPanel::Compose(qreal ratio) {
    // A 980 by 100 band at ratio 1.5 gives a 1470 by 150 pixmap; setting the ratio lets the
    // painter keep working in widget coordinates.
    composed_ = QPixmap((QSizeF(size()) * ratio).toSize());
    composed_.setDevicePixelRatio(ratio);
    QPainter p(&composed_);
    if (const QImage* img = SkinImageCache::Instance().Image(backgroundId_))
        p.drawImage(rect(), *img);
    else
        p.fillRect(rect(), QColor(0x1a, 0x1d, 0x21));

    p.setRenderHint(QPainter::Antialiasing);
    for (const Well& w : wells_) {
        // Inset by half a pixel so the 1-pixel pen falls on whole pixels instead of straddling
        // two.
        const QRectF r = QRectF(w.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(255, 255, 255, 22), 1));
        p.setBrush(QColor(255, 255, 255, 9));
        p.drawRoundedRect(r, 4, 4);
    }
    p.setFont(SkinTextFont());
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Well& w : wells_) {
        if (w.title.isEmpty()) continue;
        p.setPen(kTitleColour);
        p.drawText(QPointF(w.rect.left() + 4, w.rect.top() + 1 + kBaseline), w.title);
    }
    p.setPen(kCaptionColour);
    for (const Caption& c : captions_) p.drawText(TextOrigin(c), c.text);
}

void SkinPanel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal ratio = p.device()->devicePixelRatioF();
    if (composed_.isNull() || composed_.devicePixelRatio() != ratio || composed_.deviceIndependentSize() != QSizeF(size()))
        Compose(std::max<qreal>(ratio, devicePixelRatioF()));
    const QRect r = e->rect();
    // The source rectangle is in the pixmap's own pixels: at ratio 2 the update rectangle (10, 20,
    // 30 by 14) reads from (20, 40, 60 by 28).
    p.drawPixmap(r, composed_, QRectF(QPointF(r.topLeft()) * composed_.devicePixelRatio(), QSizeF(r.size()) * composed_.devicePixelRatio()));
}

} // namespace orv
