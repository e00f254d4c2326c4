/*
 * Paints the graph's pictures with QPainter at fixed sizes and keeps them in an array indexed by
 * id minus the first id. Load fills the bypass badge, the locked marker, the background, and a
 * 32-pixel selected and a 16-pixel plain marker for each marker number. Picture then returns the
 * image for an id, or nullptr for an id outside the range or a slot not filled.
 */
#include "DrawnGraphPictures.h"

#include "GraphColors.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace orv {
namespace {

// Transparent premultiplied ARGB32, so any pixel left unpainted stays see-through when the picture
// is drawn over the graph.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage Background() {
    QImage img = Blank(320, 200);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(0x0c, 0x12, 0x17));
    g.setColorAt(1, QColor(0x05, 0x07, 0x09));
    p.fillRect(img.rect(), g);
    return img;
}

QImage Bypass() {
    QImage img = Blank(200, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor amber(255, 170, 40);
    p.setPen(QPen(amber, 2));
    p.setBrush(QColor(0x20, 0x14, 0x04, 190));
    p.drawRoundedRect(QRectF(1, 1, 198, 38), 4, 4);
    QFont f;
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 200, 40), Qt::AlignCenter, QString::fromUtf8("BYPASS  直通"));
    return img;
}

QImage LockedMarker() {
    QImage img = Blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9a, 0x9e, 0xa4), 1));
    p.setBrush(QColor(0x40, 0x43, 0x48, 200));
    p.drawEllipse(QPointF(6, 6), 5, 5);
    return img;
}

// A selected marker gets a radial glow filling the whole square under a disc of fixed radius 9.
// With size 32 this leaves a ring of glow around the disc. A plain marker's disc has radius size/2
// - 1, which is 7 at size 16.
QImage Marker(int t, int size, bool selected) {
    QImage img = Blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const QColor col = BandColor(t, 255);
    qreal r = size / 2.0 - 1;
    if (selected) {
        QRadialGradient glow(c, size / 2.0);
        glow.setColorAt(0.55, BandColor(t, 120));
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, size / 2.0, size / 2.0);
        r = 9;
    }
    p.setPen(QPen(selected ? QColor(255, 255, 255) : col.lighter(130), selected ? 1.5 : 1));
    p.setBrush(selected ? col : col.darker(250));
    p.drawEllipse(c, r, r);
    QFont f;
    const QString label = QString::fromLatin1(DrawnGraphPictures::MarkerLabel(t));
    // Two-character labels ("10".."15", "LP", "HP") get a smaller face: 10 pixels selected, 8
    // plain, against 12 and 10 for one character.
    f.setPixelSize(label.size() > 1 ? (selected ? 10 : 8) : (selected ? 12 : 10));
    f.setBold(true);
    p.setFont(f);
    p.setPen(selected ? QColor(10, 10, 10) : QColor(235, 235, 235));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, label);
    return img;
}

} // namespace

const char* DrawnGraphPictures::MarkerLabel(int t) {
    static const char* const labels[kMarkerNumbers] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                                                       "10", "11", "12", "13", "14", "15", "LP", "HP"};
    // An out-of-range number gives an empty label, so Marker draws no text for it.
    return t >= 0 && t < kMarkerNumbers ? labels[t] : "";
}

void DrawnGraphPictures::Load() {
    // Load is called whenever the graph re-creates its layers; after the first call this returns
    // at once.
    if (loaded_) return;
    // Maps an id to its slot with no range check, so every id used here must lie in 226..358. For
    // example, kBypass (226) goes to slot 0 and kMarkerBase + 16 (358) to slot 132.
    auto at = [this](int id) -> QImage& { return images_[static_cast<std::size_t>(id - kFirstId)]; };
    at(kBypass) = Bypass();
    at(kMarkerLocked) = LockedMarker();
    at(kBackground) = Background();
    for (int t = 0; t < kMarkerNumbers; ++t) {
        at(kMarkerSelectedBase + t) = Marker(t, 32, true);
        at(kMarkerBase + t) = Marker(t, 16, false);
    }
    loaded_ = true;
}

const QImage* DrawnGraphPictures::Picture(int id) const {
    if (id < kFirstId || id > kLastId) return nullptr;
    const QImage& img = images_[static_cast<std::size_t>(id - kFirstId)];
    // Slots never filled are null images, so before Load every id answers nullptr and nothing is
    // drawn.
    return img.isNull() ? nullptr : &img;
}

} // namespace orv
