/*
 * Paints a fixed-size opaque widget with one skin picture, decoding the whole skin on
 * construction.
 */
#include "SkinBackdrop.h"

#include "SkinImageCache.h"

#include <QPainter>

namespace orv {

SkinBackdrop::SkinBackdrop(int pictureId, QSize size, QWidget* parent)
    : QWidget(parent), pictureId_(pictureId) {
    SkinImageCache::Instance().Load();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(size);
}

void SkinBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SkinImageCache& cache = SkinImageCache::Instance();
    const qreal ratio = p.device()->devicePixelRatioF();
    // At a pixel ratio of 1.5 or more, a 720 x 230 backdrop first asks for a picture painted 1440
    // x 460.
    const QImage* picture = ratio >= 1.5 ? cache.Image(pictureId_, 2 * width(), 2 * height()) : nullptr;
    if (!picture) picture = cache.Image(pictureId_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture)
        p.drawImage(rect(), *picture);
    else
        p.fillRect(rect(), QColor(0x1a, 0x1d, 0x21));
}

} // namespace orv
