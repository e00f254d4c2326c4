/*
 * Paints a secondary window's background from its design table: a dark gradient plate with faint
 * scanlines, a rounded well for each group, the group titles, and the captions of the visible
 * controls. PaintWindowBackdrop picks the design by the art's variant and scales the painter so
 * that every helper below works in the design's own pixels. It then draws the plate, wells, titles
 * and captions in that order, so text lies on top of the wells.
 */
#include "WindowBackdropPainter.h"

#include "SecondaryWindowTables.h"
#include "SkinFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace orv::skinart {
namespace {

// The colours of the main window's captions and group titles, so the windows read as one design.
const QColor kCaptionColour(0xb4, 0xba, 0xc2);
const QColor kTitleColour(0x5c, 0xc8, 0xea);

// Captions use a fixed 12-pixel size with full hinting, and the same font's metrics place centred
// and right-aligned captions.
QFont CaptionFont() {
    QFont f(QString::fromLatin1(kSkinFontFamily));
    f.setPixelSize(12);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QString CaptionText(const WindowCaption& c) {
    const std::string_view text = CaptionTextOf(c);
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Each scanline sits at y + 0.5 on odd rows, so a 1-pixel line fills exactly one row; for example,
// height 6 draws rows 1, 3 and 5.
void Plate(QPainter& p, int width, int height) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0x25, 0x29, 0x2e));
    g.setColorAt(1, QColor(0x15, 0x17, 0x1a));
    p.fillRect(QRectF(0, 0, width, height), g);
    p.setPen(QPen(QColor(255, 255, 255, 6), 1));
    for (int y = 1; y < height; y += 2)
        p.drawLine(QPointF(0, y + 0.5), QPointF(width, y + 0.5));
}

void Well(QPainter& p, const WindowWell& w) {
    // The rectangle is inset by half a pixel, so the 1-pixel outline lands on whole pixels inside
    // the well's own rectangle.
    const QRectF r = QRectF(w.x, w.y, w.w, w.h).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.setBrush(QColor(255, 255, 255, 9));
    p.drawRoundedRect(r, 4, 4);
}

void Caption(QPainter& p, const WindowCaption& c, const QFontMetricsF& m) {
    const QString text = CaptionText(c);
    double x = c.x;
    // Centred text starts at x + (width - advance) / 2; for example, x 10, width 100 and a 40-wide
    // text give 40. The result is floored to a whole pixel.
    if (c.align == CaptionAlign::Centre) x += (c.width - m.horizontalAdvance(text)) / 2;
    if (c.align == CaptionAlign::Right) x += c.width - m.horizontalAdvance(text);
    p.drawText(QPointF(std::floor(x), c.y + kWindowCaptionBaseline), text);
}

} // namespace

void PaintWindowBackdrop(QPainter& p, const SkinArt& a) {
    const WindowDesign& d = *kSecondaryDesigns[a.variant];
    // A design of 400x300 painted at 800x600 scales by 2 on both axes.
    p.scale(static_cast<double>(a.width) / d.width, static_cast<double>(a.height) / d.height);
    Plate(p, d.width, d.height);
    p.setRenderHint(QPainter::Antialiasing);
    for (const WindowWell& w : d.wells)
        Well(p, w);
    const QFont font = CaptionFont();
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kTitleColour);
    for (const WindowWell& w : d.wells)
        if (*w.title) p.drawText(QPointF(w.x + 6, w.y + kWellTitleBaseline), QString::fromUtf8(w.title));
    p.setPen(kCaptionColour);
    for (const WindowControlRow& row : d.controls)
        if (!row.OutOfSight() && row.HasCaption()) Caption(p, row.caption, metrics);
}

} // namespace orv::skinart
