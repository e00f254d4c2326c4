/*
 * Paints the application icon at any pixel size in layers: the rounded body, a screen with its
 * grid, the response curve with its filled area, a band marker on the curve's low peak, and three
 * faders below. Size thresholds choose the detail. Below 32 pixels the grid, the inner edge and
 * the curve's halo are left out, below 24 the marker, and below 48 the faders, and the screen then
 * takes the whole face. Curve and Marker both place points through CurvePoint, so the marker sits
 * exactly on the drawn curve. PaintAppIcon wraps every layer in one save/restore pair, so the
 * caller's painter comes back unchanged.
 */
#include "AppIconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace orv::skinart {
namespace {

// The skin's colours: its panels, the graph's screen, the total curve, the singing accent and the
// first band's marker.
const QColor kPanelTop(0x2a, 0x2e, 0x34);
const QColor kPanelBottom(0x17, 0x19, 0x1d);
const QColor kEdgeDark(0x05, 0x06, 0x07);
const QColor kScreenTop(0x0c, 0x12, 0x17);
const QColor kScreenBottom(0x05, 0x07, 0x09);
const QColor kGroove(0x06, 0x07, 0x09);
const QColor kTotal(255, 200, 0);
const QColor kSinging(0x2e, 0xc8, 0xf2);
const QColor kBandOne(82, 231, 51);

// The icon's response, -1..1 across 0..1: a low boost, a mid cut and a presence peak.
double Response(double t) {
    // A Gaussian bell of height 1 at its centre: one width away from the centre it gives
    // exp(-0.5), about 0.61.
    auto bell = [t](double centre, double width) { return std::exp(-(t - centre) * (t - centre) / (2 * width * width)); };
    // The bells barely overlap, so the peaks stay close to their weights: about +0.62 at t 0.24,
    // -0.5 at 0.55 and +0.42 at 0.82. The result stays well inside -1..1.
    return 0.62 * bell(0.24, 0.085) - 0.5 * bell(0.55, 0.07) + 0.42 * bell(0.82, 0.06);
}

// The same t as the first bell's centre, so the marker lands on the top of the low boost.
constexpr double kPeakT = 0.24; // where the marker sits

QPointF CurvePoint(const QRectF& screen, double t) {
    // The screen's vertical centre is 0 dB, and Screen draws its brighter line at the same y.
    const double zeroY = screen.center().y();
    // A response of 1 would rise 40% of the screen height above the centre. The 0.62 peak rises
    // about 25%, so the curve keeps clear of the screen's edges. Qt's y grows downward, so a boost
    // is subtracted.
    return {screen.left() + t * screen.width(), zeroY - Response(t) * screen.height() * 0.4};
}

void Body(QPainter& p, double s) {
    // Large icons are inset by 3% of the side (7.68 at 256). Small ones are inset by half a pixel
    // so that the one-pixel outline falls on pixel centres.
    const double inset = s >= 48 ? s * 0.03 : 0.5;
    const QRectF r(inset, inset, s - 2 * inset, s - 2 * inset);
    const double radius = s * 0.17;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kPanelTop);
    g.setColorAt(1, kPanelBottom);
    // The outline is 1 pixel wide up to 128 and 2 pixels at 256.
    p.setPen(QPen(kEdgeDark, std::max(1.0, s / 128)));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // The inner highlight is inset by 1.5 pen widths and its radius shrinks by the same amount, so
    // its corners stay concentric with the outline's.
    if (s >= 32) {
        const double edge = std::max(1.0, s / 128);
        p.setPen(QPen(QColor(255, 255, 255, 34), edge));
        p.setBrush(Qt::NoBrush);
        const QRectF inner = r.adjusted(edge * 1.5, edge * 1.5, -edge * 1.5, -edge * 1.5);
        p.drawRoundedRect(inner, radius - edge * 1.5, radius - edge * 1.5);
    }
}

void Screen(QPainter& p, const QRectF& screen, double s) {
    QLinearGradient g(screen.topLeft(), screen.bottomLeft());
    g.setColorAt(0, kScreenTop);
    g.setColorAt(1, kScreenBottom);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(g);
    // Corner radius is 2.5% of the side, but never under 1 pixel.
    const double radius = std::max(1.0, s * 0.025);
    p.drawRoundedRect(screen, radius, radius);
    // Below 32 pixels the screen is only its gradient and outline, with no grid and no 0 dB line.
    if (s < 32) return;
    // The grid: frequency lines, the level lines beside the brighter 0 dB line.
    const int columns = s >= 64 ? 8 : 4;
    p.setPen(QPen(QColor(0x50, 0x58, 0x62, 90), std::max(1.0, s / 256)));
    for (int i = 1; i < columns; ++i) {
        // Lines fall at each i/columns of the width: seven lines at 64 pixels and up, three below
        // that.
        const double x = screen.left() + screen.width() * i / columns;
        p.drawLine(QPointF(x, screen.top() + 1), QPointF(x, screen.bottom() - 1));
    }
    // The quarter level lines are only drawn from 64 pixels up.
    if (s >= 64)
        for (double f : {0.25, 0.75}) {
            const double y = screen.top() + screen.height() * f;
            p.drawLine(QPointF(screen.left() + 1, y), QPointF(screen.right() - 1, y));
        }
    // The 0 dB line is drawn last, with a brighter, more opaque pen, so it lies over the grid.
    p.setPen(QPen(QColor(0x8a, 0x92, 0x9c, 150), std::max(1.0, s / 256)));
    const double zeroY = screen.center().y();
    p.drawLine(QPointF(screen.left() + 1, zeroY), QPointF(screen.right() - 1, zeroY));
}

void Curve(QPainter& p, const QRectF& screen, double s) {
    // At least 24 segments, otherwise one per two pixels: 256 gives 128 segments and 32 gives 24.
    const int steps = std::max(24, static_cast<int>(s / 2));
    QPainterPath curve;
    curve.moveTo(CurvePoint(screen, 0));
    for (int i = 1; i <= steps; ++i) curve.lineTo(CurvePoint(screen, static_cast<double>(i) / steps));

    p.save();
    // Clipping one pixel inside the screen keeps the wide halo and the round caps off the screen's
    // outline.
    p.setClipRect(screen.adjusted(1, 1, -1, -1));
    // The area between the curve and 0 dB, as the graph fills it.
    QPainterPath area = curve;
    // The area is closed back along the 0 dB line, so it fills between the curve and zero on both
    // sides: above for boosts, below for the cut.
    area.lineTo(screen.right(), screen.center().y());
    area.lineTo(screen.left(), screen.center().y());
    area.closeSubpath();
    QColor fill = kTotal;
    // Small icons get a denser fill to make up for having no halo.
    fill.setAlpha(s >= 32 ? 46 : 60);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(area);

    // Line width is 2.2% of the side (about 5.6 at 256) but at least 1.3 pixels.
    const double width = std::max(1.3, s * 0.022);
    p.setBrush(Qt::NoBrush);
    // The halo is 2.6 times wider and drawn before the solid curve, so the curve covers its
    // middle.
    if (s >= 32) {
        QColor halo = kTotal;
        halo.setAlpha(60);
        p.setPen(QPen(halo, width * 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(curve);
    }
    p.setPen(QPen(kTotal, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    // Restoring drops the clip, so the marker drawn next is not cut to the screen.
    p.restore();
}

// The selected band's marker on the low boost.
void Marker(QPainter& p, const QRectF& screen, double s) {
    const QPointF c = CurvePoint(screen, kPeakT);
    // Below 64 pixels the marker is a plain dot with a white rim. Its radius is 5.5% of the side
    // but at least 1.6, so 32 gives 1.76.
    if (s < 64) {
        const double r = std::max(1.6, s * 0.055);
        p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, s / 48)));
        p.setBrush(kBandOne.darker(120));
        p.drawEllipse(c, r, r);
        return;
    }
    // The radius is 5% of the side (6.4 at 128). The glow reaches 1.7 times that and fades to
    // transparent from 55% of its radius outward.
    const double r = s * 0.05;
    QRadialGradient glow(c, r * 1.7);
    QColor g = kBandOne;
    g.setAlpha(120);
    glow.setColorAt(0.55, g);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.7, r * 1.7);
    p.setPen(QPen(QColor(255, 255, 255), s / 128));
    p.setBrush(kBandOne.darker(140));
    p.drawEllipse(c, r, r);
}

// Three band faders under the graph: a sunken slot, its lit part below the cap, and the cap.
void Faders(QPainter& p, double s) {
    // The fader zone runs from 67.5% to 88.5% of the side, below the screen, which ends at
    // round(0.6 s).
    const double top = s * 0.675;
    const double bottom = s * 0.885;
    const double slot = std::max(2.0, s * 0.03);
    const double capW = s * 0.15;
    const double capH = std::max(4.0, s * 0.055);
    // Each cap's place along its slot, as a fraction from top to bottom; the lit part runs from
    // the cap down.
    const double positions[3] = {0.45, 0.2, 0.65}; // cap centre, 0 top .. 1 bottom
    for (int i = 0; i < 3; ++i) {
        // The faders stand at 30%, 50% and 70% of the width.
        const double x = s * (0.3 + 0.2 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(kGroove);
        p.drawRoundedRect(QRectF(x - slot / 2, top, slot, bottom - top), slot / 2, slot / 2);
        const double capY = top + (bottom - top) * positions[i];
        QColor halo = kSinging;
        halo.setAlpha(70);
        // The lit part is half a pixel inside the slot on each side and ends half a pixel above
        // its bottom.
        const QRectF lit(x - slot / 2 + 0.5, capY, slot - 1, bottom - capY - 0.5);
        p.setBrush(halo);
        // The halo is widened by 35% of the slot on each side.
        p.drawRoundedRect(lit.adjusted(-slot * 0.35, 0, slot * 0.35, 0), slot / 2, slot / 2);
        QLinearGradient litGradient(lit.topLeft(), lit.topRight());
        litGradient.setColorAt(0, kSinging.darker(130));
        litGradient.setColorAt(0.5, kSinging.lighter(125));
        litGradient.setColorAt(1, kSinging.darker(130));
        p.setBrush(litGradient);
        p.drawRoundedRect(lit, slot / 3, slot / 3);

        const QRectF cap(x - capW / 2, capY - capH / 2, capW, capH);
        QLinearGradient metal(cap.topLeft(), cap.bottomLeft());
        metal.setColorAt(0, QColor(0xb8, 0xbe, 0xc6));
        metal.setColorAt(1, QColor(0x5a, 0x60, 0x68));
        p.setPen(QPen(kEdgeDark, std::max(1.0, s / 160)));
        p.setBrush(metal);
        p.drawRoundedRect(cap, capH * 0.2, capH * 0.2);
        p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, s / 128)));
        // The white index line spans the cap's centre and stops 12% of the cap's width short of
        // each end.
        p.drawLine(QPointF(cap.left() + capW * 0.12, cap.center().y()), QPointF(cap.right() - capW * 0.12, cap.center().y()));
    }
}

} // namespace

void PaintAppIcon(QPainter& p, int size) {
    const double s = size;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Body(p, s);
    // Faders appear only from 48 pixels up.
    const bool withFaders = size >= 48;
    // Small sizes give the whole face to the graph, on whole pixels so its edges stay crisp.
    const double margin = withFaders ? std::round(s * 0.11) : std::round(s * 0.125);
    // With faders the screen ends at round(0.6 s): at 48 it runs from y 5 to 29, 24 pixels tall.
    // Without faders it is square, so 16 gives 12 by 12.
    const QRectF screen = withFaders ? QRectF(margin, margin, s - 2 * margin, std::round(s * 0.6) - margin)
                                     : QRectF(margin, margin, s - 2 * margin, s - 2 * margin);
    Screen(p, screen, s);
    Curve(p, screen, s);
    // The marker is drawn only from 24 pixels up.
    if (size >= 24) Marker(p, screen, s);
    if (withFaders) Faders(p, s);
    p.restore();
}

} // namespace orv::skinart
