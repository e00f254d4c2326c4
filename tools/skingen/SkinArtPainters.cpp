/*
 * Paints each piece of skin artwork that a SkinArt value describes (its kind, size, Look, variant
 * and text) onto a QPainter. PaintSkinArt switches on the kind and calls one painter; the window
 * backdrop goes to PaintWindowBackdrop. The painters share a few helpers: Panel for raised plates,
 * Groove and LitBar for slots and their lit part, Lamp for round lights, ReadoutBox for dark
 * display windows and TextCentredOn for text centred on its inked box. Many painters use fixed
 * coordinates, such as groove positions, travel lengths and field centres, that follow the
 * geometry stated in their comments.
 */
#include "SkinArtPainters.h"

#include "SkinFont.h"
#include "WindowBackdropPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstring>

namespace orv::skinart {
namespace {

// A dark, precise hardware palette.
const QColor kPanelTop(0x2a, 0x2e, 0x34);
const QColor kPanelBottom(0x17, 0x19, 0x1d);
const QColor kEdgeDark(0x05, 0x06, 0x07);
const QColor kGroove(0x06, 0x07, 0x09);
const QColor kTick(0x6b, 0x72, 0x7c);
const QColor kSinging(0x2e, 0xc8, 0xf2);
const QColor kDance(0xff, 0xa0, 0x2a);
const QColor kGrey(0x5e, 0x63, 0x6b);
const QColor kMute(0xe0, 0x48, 0x3e);
const QColor kGreen(0x4c, 0xe2, 0x7c);
const QColor kText(0xe4, 0xe7, 0xea);
const QColor kTextDim(0x80, 0x86, 0x8e);
const QColor kLcd(0x07, 0x10, 0x13);

// Artwork text is in the same face as the texts drawn at run time, so the skin reads as one design.
QFont UiFont(double px, bool bold = true) {
    // The pixel size is rounded to a whole pixel with lround, so 7.5 becomes 8.
    QFont f(QString::fromLatin1(kSkinFontFamily));
    f.setPixelSize(static_cast<int>(std::lround(px)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Looks map to accents: Dance gives orange; the Greyed, GreyedOn, Disabled, Hidden and HiddenOn
// looks give grey; Muted gives red; any other look gives the singing cyan.
QColor Accent(Look look) {
    switch (look) {
    case Look::Dance: return kDance;
    case Look::Greyed:
    case Look::GreyedOn:
    case Look::Disabled:
    case Look::Hidden:
    case Look::HiddenOn: return kGrey;
    case Look::Muted: return kMute;
    default: return kSinging;
    }
}

// A raised panel with a one-pixel light top-left edge and a dark outline.
void Panel(QPainter& p, QRectF r, double radius, QColor top = kPanelTop, QColor bottom = kPanelBottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(g);
    // The outline is inset by half a pixel so that its one-pixel stroke sits on pixel centres. The
    // highlight is inset by 1.5 with a radius one smaller, so its corners stay concentric.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// A sunken slot.
void Groove(QPainter& p, QRectF r) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGroove);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(QColor(255, 255, 255, 36), 1));
    // A faint light line half a pixel below the slot forms a lip that makes the slot read as
    // sunken.
    p.drawLine(QPointF(r.left() + 1, r.bottom() + 0.5), QPointF(r.right() - 1, r.bottom() + 0.5));
}

// The lit part of a slot: a bright core with a soft halo.
void LitBar(QPainter& p, QRectF r, QColor c, Qt::Orientation o) {
    QColor halo = c;
    halo.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    // The halo extends 1.5 pixels past the bar on each side and is painted first, under the core.
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
    // The gradient runs across the bar (left to right for a vertical bar, top to bottom for a
    // horizontal one). The lighter 0.5 stop puts a bright ridge down its middle.
    QLinearGradient g = o == Qt::Vertical ? QLinearGradient(r.topLeft(), r.topRight())
                                          : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.darker(130));
    g.setColorAt(0.5, c.lighter(125));
    g.setColorAt(1, c.darker(130));
    p.setBrush(g);
    p.drawRoundedRect(r, 1.5, 1.5);
}

void Lamp(QPainter& p, QPointF c, double radius, QColor colour, bool lit) {
    // Only a lit lamp gets a glow. The glow is 2.2 times the radius and fades to transparent at
    // its edge.
    if (lit) {
        QRadialGradient glow(c, radius * 2.2);
        QColor g = colour;
        g.setAlpha(110);
        glow.setColorAt(0, g);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, radius * 2.2, radius * 2.2);
    }
    // The body's gradient centre is moved up and left by a third of the radius to make a
    // highlight. An unlit lamp is grey whatever colour is passed in.
    QRadialGradient body(c - QPointF(radius / 3, radius / 3), radius * 1.3);
    body.setColorAt(0, lit ? colour.lighter(160) : QColor(0x3a, 0x3e, 0x44));
    body.setColorAt(1, lit ? colour.darker(110) : QColor(0x12, 0x14, 0x16));
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(body);
    p.drawEllipse(c, radius, radius);
}

// Text whose inked box is centred on `centre`: the line box of a CJK face is much taller than its
// letters, so centring the line box would set Latin texts low. Whole pixels keep the hinted glyphs sharp.
void TextCentredOn(QPainter& p, QPointF centre, const QString& text, QColor c, const QFont& f) {
    const QFontMetricsF m(f);
    // tightBoundingRect gives the ink relative to the baseline, with its top negative above it.
    const QRectF ink = m.tightBoundingRect(text);
    // The horizontal position uses the advance width rather than the ink box.
    const double x = std::round(centre.x() - m.horizontalAdvance(text) / 2);
    // The baseline is chosen so that the ink box's middle meets centre.y. For ink from -9 to 0 at
    // centre y 10, the baseline is round(14.5) = 15 (Qt rounds half away from zero).
    const double baseline = std::round(centre.y() - (ink.top() + ink.bottom()) / 2);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QPointF(x, baseline), text);
}

void CentredText(QPainter& p, QRectF r, const QString& text, QColor c, const QFont& f) {
    TextCentredOn(p, r.center(), text, c, f);
}

// Diagonal hatching over a face whose menu item the device hides.
void HiddenHatch(QPainter& p, QRectF r) {
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    // Strokes rise at 45 degrees, one line every 4 pixels. They start one height left of the
    // rectangle so that its lower-left corner is covered too, and the clip trims the overhang.
    for (double x = r.left() - r.height(); x < r.right(); x += 4) p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.restore();
}

void ReadoutBox(QPainter& p, QRectF r) {
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(kLcd);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // A light line inside the bottom and a dark line under the top make the window read as
    // recessed.
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 0.5), QPointF(r.right() - 2, r.bottom() - 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.drawLine(QPointF(r.left() + 2, r.top() + 1.5), QPointF(r.right() - 2, r.top() + 1.5));
}

// Level fader: thumb travel y 26..149 in fader coordinates, groove centred at x 36.
constexpr double kLevelGrooveX = 36;
void LevelBackground(QPainter& p, const SkinArt& a) {
    Panel(p, QRectF(0, 0, a.width, a.height), 4);
    // drawn at (0, 2): fader y = image y + 2
    Groove(p, QRectF(kLevelGrooveX - 3, 20, 6, 136));
    p.setPen(QPen(kTick, 1));
    for (int i = 0; i <= 10; ++i) {
        // Image y 24 + 12.3 i is fader y 26..149, the thumb's travel, so the 11 ticks mark each
        // tenth of it. The ticks at 0, 5 and 10 are long.
        double y = 24 + 123.0 * i / 10 + 0.5;
        double len = i % 5 == 0 ? 9 : 5;
        p.drawLine(QPointF(22 - len, y), QPointF(22, y));
        p.drawLine(QPointF(50, y), QPointF(50 + len, y));
    }
}

// The lit core is 4 pixels wide, one pixel inside the groove on each side, from y 23 to 157.
void LevelFill(QPainter& p, const SkinArt&) { LitBar(p, QRectF(kLevelGrooveX - 2, 23, 4, 134), kSinging, Qt::Vertical); }

// Equaliser fader: travel from y 18 over 95 (compact) or 122 (tall) pixels; cap centred at x 28.
constexpr double kEqGrooveX = 28;
double EqTravel(int variant) { return variant == 0 ? 95 : 122; }
void EqBackground(QPainter& p, const SkinArt& a) {
    const int s = a.variant;
    Panel(p, QRectF(0, 0, a.width, a.height), 3);
    const double travel = EqTravel(s);
    // The groove starts at y 12 and is travel + 12 long: y 12 to 119 when compact.
    Groove(p, QRectF(kEqGrooveX - 2.5, 12, 5, travel + 12));
    p.setFont(UiFont(7, false));
    // +12, 0, -12, -24 dB marks
    const double codes[] = {360, 240, 120, 0};
    for (double c : codes) {
        // Code 360 maps to y 18, the top of the travel, and code 0 to 18 + travel. Compact, code
        // 240 gives floor(120 * 95 / 360 + 18) + 0.5 = 49.5.
        double y = std::floor((360 - c) * travel / 360 + 18) + 0.5;
        // The 0 dB mark, code 240, is drawn in the brighter text colour.
        p.setPen(QPen(c == 240 ? kText : kTick, 1));
        p.drawLine(QPointF(17, y), QPointF(22, y));
        p.drawLine(QPointF(34, y), QPointF(41, y));
    }
    // readout window (x 1..41: six-character Q values fill 36 pixels from x 2) and the switch well
    const double top = 122 + 33 * s;
    const double bottom = 165 + 39 * s;
    ReadoutBox(p, QRectF(1, top, 41, bottom - top));
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    // Two faint lines divide the readout into rows: at y 136.5 and 149.5 compact, and at 172.5 and
    // 188.5 tall.
    for (double y : {136 + 36.0 * s, 149 + 39.0 * s}) p.drawLine(QPointF(4, y + 0.5), QPointF(39, y + 0.5));
}

void EqFill(QPainter& p, const SkinArt& a) {
    const double travel = EqTravel(a.variant);
    // The lit core runs from y 13 for travel + 10 pixels, inside the groove's y 12 to travel + 24.
    LitBar(p, QRectF(kEqGrooveX - 1.5, 13, 3, travel + 10), Accent(a.look), Qt::Vertical);
}

void ThumbV(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    // Only the Greyed look gives the thumb its dark plate.
    const bool grey = a.look == Look::Greyed;
    Panel(p, r.adjusted(1, 1, -1, -1), 2, grey ? QColor(0x4a, 0x4d, 0x52) : QColor(0xb8, 0xbe, 0xc6),
          grey ? QColor(0x2c, 0x2e, 0x31) : QColor(0x5a, 0x60, 0x68));
    // ridges
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    // Half-pixel y values keep the one-pixel ridges sharp.
    for (double y : {4.5, 11.5}) p.drawLine(QPointF(4, y), QPointF(a.width - 4, y));
    // The centre line is cyan for Focus, light grey when greyed and white otherwise. Focus also
    // adds a cyan outline below.
    QColor line = a.look == Look::Focus ? kSinging : grey ? QColor(0x80, 0x84, 0x8a) : QColor(0xff, 0xff, 0xff);
    p.setPen(QPen(line, 2));
    p.drawLine(QPointF(3, 8), QPointF(a.width - 3, 8));
    if (a.look == Look::Focus) {
        p.setPen(QPen(kSinging, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

void ThumbH(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool grey = a.look == Look::Greyed;
    // Variant 1 uses a slightly darker top than the other variants.
    QColor top = grey ? QColor(0x4a, 0x4d, 0x52) : a.variant == 1 ? QColor(0x9c, 0xa4, 0xae) : QColor(0xb8, 0xbe, 0xc6);
    QColor bottom = grey ? QColor(0x2c, 0x2e, 0x31) : QColor(0x4e, 0x54, 0x5c);
    Panel(p, r.adjusted(1, 1, -1, -1), 2, top, bottom);
    p.setPen(QPen(grey ? QColor(0x80, 0x84, 0x8a) : QColor(255, 255, 255), 2));
    p.drawLine(QPointF(a.width / 2.0, 4), QPointF(a.width / 2.0, a.height - 4));
}

void ShapeIcon(QPainter& p, int shape, QRectF r, QColor c) {
    QPainterPath path;
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // Shape 0 is a bell peaking at the middle top. Shape 1 runs high on the left and falls to low
    // on the right. Any other value draws the mirror image of shape 1, rising from low to high.
    if (shape == 0) {
        path.moveTo(l, t + h);
        path.cubicTo(l + w * 0.35, t + h, l + w * 0.35, t, l + w * 0.5, t);
        path.cubicTo(l + w * 0.65, t, l + w * 0.65, t + h, l + w, t + h);
    } else if (shape == 1) {
        path.moveTo(l, t);
        path.lineTo(l + w * 0.3, t);
        path.cubicTo(l + w * 0.55, t, l + w * 0.45, t + h, l + w * 0.7, t + h);
        path.lineTo(l + w, t + h);
    } else {
        path.moveTo(l, t + h);
        path.lineTo(l + w * 0.3, t + h);
        path.cubicTo(l + w * 0.55, t + h, l + w * 0.45, t, l + w * 0.7, t);
        path.lineTo(l + w, t);
    }
    p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void ShapeButton(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    // On and GreyedOn both draw the chosen plate, in cyan or grey. Chosen buttons get a dark icon
    // and the others a dim one.
    const bool chosen = a.look == Look::On || a.look == Look::GreyedOn;
    if (chosen) {
        QColor c = a.look == Look::On ? kSinging : kGrey;
        Panel(p, r.adjusted(0, 0.5, 0, -0.5), 2, c.lighter(110), c.darker(150));
        ShapeIcon(p, a.variant, QRectF(3, 5, 10, 8), QColor(0x05, 0x0a, 0x10));
    } else {
        Panel(p, r.adjusted(0, 0.5, 0, -0.5), 2, QColor(0x30, 0x34, 0x3a), QColor(0x1a, 0x1c, 0x20));
        ShapeIcon(p, a.variant, QRectF(3, 5, 10, 8), kTextDim);
    }
}

void BandSwitch(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool on = a.look == Look::On;
    Panel(p, r, 5, QColor(0x2c, 0x30, 0x35), QColor(0x14, 0x16, 0x19));
    // The lamp sits on the right, lit green, when On. Otherwise it sits on the left as an unlit
    // dark red lamp.
    Lamp(p, QPointF(on ? 15.5 : 6.5, 5.5), 3, on ? kGreen : kMute.darker(160), on);
}

// Horizontal sliders: variant 0 thumb travel x 12..134 centred at y 27; variants 1 and 2 centred
// at y 13 from x 7 (slim, 122) or 8 (small, 120); variant 3 (forms 3 and 7) as the slim track on a
// 25-pixel panel; variant 4 (form 4) from x 8 over 110, centred at y 29 on a 42-pixel panel.
struct HGeometry {
    double left, length, centreY, panelHeight;
};
// Variant 2 and any unknown variant take the default geometry.
HGeometry HGeom(int variant) {
    switch (variant) {
    case 0: return {12, 122, 27, 40};
    case 1: return {7, 122, 13, 26};
    case 3: return {7, 122, 13, 25};
    case 4: return {8, 110, 29, 42};
    default: return {8, 120, 13, 28};
    }
}

void HBackground(QPainter& p, const SkinArt& a) {
    const HGeometry g = HGeom(a.variant);
    // The panel's height comes from the geometry rather than from the art's height.
    Panel(p, QRectF(0, 0, a.width, g.panelHeight), 3);
    // The groove extends 3 pixels past each end of the travel.
    Groove(p, QRectF(g.left - 3, g.centreY - 2.5, g.length + 6, 5));
    p.setPen(QPen(kTick, 1));
    for (int i = 0; i <= 10; ++i) {
        double x = std::floor(g.left + g.length * i / 10) + 0.5;
        double len = i % 5 == 0 ? 4 : 2;
        // Variant 0 puts its ticks 11 pixels below the centre line, pointing up. The others stand
        // on the panel's bottom edge, 2 pixels above it.
        if (a.variant == 0) {
            p.drawLine(QPointF(x, g.centreY + 11), QPointF(x, g.centreY + 11 - len));
        } else {
            p.drawLine(QPointF(x, g.panelHeight - 2), QPointF(x, g.panelHeight - 2 - len));
        }
    }
    // An unlit grey lamp sits at (132, 13). HFill draws over it, at the same point, a lit lamp
    // that is red when Muted and green otherwise.
    if (a.variant == 2) Lamp(p, QPointF(132, 13), 2, kGrey, false);
}

void HFill(QPainter& p, const SkinArt& a) {
    const HGeometry g = HGeom(a.variant);
    // The lit core stops one pixel inside each end of the groove.
    LitBar(p, QRectF(g.left - 2, g.centreY - 1.5, g.length + 4, 3), Accent(a.look), Qt::Horizontal);
    if (a.variant == 2) Lamp(p, QPointF(132, 13), 2, a.look == Look::Muted ? kMute : kGreen, true);
}

void Knob(QPainter& p, const SkinArt& a) {
    const QPointF c(a.width / 2.0, a.height / 2.0);
    // The knob leaves a 3-pixel margin to its image's edge.
    const double r = a.width / 2.0 - 3;
    // knurled skirt
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x11, 0x13));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0x3c, 0x41, 0x48), 2));
    // The skirt has 48 knurl lines, one every 7.5 degrees, from r - 6 to r - 1. The angle is
    // measured clockwise from twelve o'clock, hence sin and -cos.
    for (int i = 0; i < 48; ++i) {
        double ang = i * 2 * M_PI / 48;
        p.drawLine(c + QPointF(std::sin(ang), -std::cos(ang)) * (r - 6), c + QPointF(std::sin(ang), -std::cos(ang)) * (r - 1));
    }
    QRadialGradient cap(c - QPointF(r * 0.3, r * 0.35), r * 1.2);
    cap.setColorAt(0, QColor(0x6a, 0x70, 0x78));
    cap.setColorAt(0.6, QColor(0x2c, 0x30, 0x35));
    cap.setColorAt(1, QColor(0x15, 0x17, 0x1a));
    p.setPen(QPen(kEdgeDark, 1.5));
    p.setBrush(cap);
    // The cap's radius is r - 8, inside the knurled ring.
    p.drawEllipse(c, r - 8, r - 8);
    p.setPen(QPen(kSinging, 4, Qt::SolidLine, Qt::RoundCap));
    // The indicator is drawn straight up, from r - 12 to 0.35 r above the centre.
    p.drawLine(c - QPointF(0, r - 12), c - QPointF(0, r * 0.35));
}

void OffsetButton(QPainter& p, const SkinArt& a) {
    // Variant 1 always shows the set colour, whatever the look.
    const bool set = a.look == Look::On || a.variant == 1;
    const bool held = a.look == Look::Pressed;
    QRectF r(0, 0, a.width, a.height);
    Panel(p, r, 2, held ? QColor(0x15, 0x17, 0x1a) : QColor(0x34, 0x38, 0x3e), held ? QColor(0x22, 0x25, 0x29) : QColor(0x18, 0x1a, 0x1d));
    QColor c = set ? kDance : kTextDim;
    p.setPen(QPen(c, 1.5));
    const QPointF m(a.width / 2.0, a.height / 2.0);
    p.drawLine(m - QPointF(3, 0), m + QPointF(3, 0));
    p.drawLine(m - QPointF(0, 3), m + QPointF(0, 3));
}

void Label(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(QColor(0x0e, 0x10, 0x12));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    CentredText(p, r, QString::fromUtf8(a.text), kTextDim, UiFont(10, false));
}

void CommandButton(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool held = a.look == Look::Pressed;
    const bool off = a.look == Look::Disabled;
    if (held)
        Panel(p, r, 3, QColor(0x14, 0x16, 0x19), QColor(0x26, 0x29, 0x2e));
    else
        Panel(p, r, 3, QColor(0x3a, 0x3f, 0x46), QColor(0x1c, 0x1f, 0x23));
    // A pressed button moves its text down one pixel.
    QRectF t = r.translated(0, held ? 1 : 0);
    CentredText(p, t, QString::fromUtf8(a.text), off ? QColor(0x5a, 0x5e, 0x64) : held ? kSinging : kText, UiFont(12));
}

void Toggle(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool on = a.look == Look::On;
    // Variant 0 gives an orange lamp, 1 red, 3 cyan and any other green.
    QColor lamp = a.variant == 1 ? kMute : a.variant == 0 ? kDance : a.variant == 3 ? kSinging : kGreen;
    Panel(p, r, 3, on ? QColor(0x24, 0x27, 0x2b) : QColor(0x3a, 0x3f, 0x46), on ? QColor(0x16, 0x18, 0x1b) : QColor(0x1c, 0x1f, 0x23));
    Lamp(p, QPointF(8.5, a.height / 2.0), 3, lamp, on);
    // The text is centred in the area right of the lamp, which starts at x 14. Art 20 pixels tall
    // or less uses an 11-pixel font.
    CentredText(p, r.adjusted(14, 0, 0, 0), QString::fromUtf8(a.text), on ? lamp.lighter(120) : kText, UiFont(a.height <= 20 ? 11 : 12));
}

void Switch(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    // On and HiddenOn show as on; Hidden and HiddenOn are also hatched.
    const bool on = a.look == Look::On || a.look == Look::HiddenOn;
    const bool hidden = a.look == Look::Hidden || a.look == Look::HiddenOn;
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(QColor(0x0c, 0x0d, 0x0f));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // The knob fills the right half when on and the left half when off. The label sits in the
    // other half.
    QRectF knob = on ? QRectF(a.width / 2.0, 2, a.width / 2.0 - 2, a.height - 4) : QRectF(2, 2, a.width / 2.0 - 2, a.height - 4);
    QColor lit = hidden ? kGrey : on ? kGreen : kTextDim;
    Panel(p, knob, 2, hidden ? QColor(0x33, 0x35, 0x38) : QColor(0x52, 0x58, 0x60), hidden ? QColor(0x22, 0x24, 0x26) : QColor(0x2a, 0x2e, 0x33));
    QRectF label = on ? QRectF(2, 0, a.width / 2.0 - 2, a.height) : QRectF(a.width / 2.0, 0, a.width / 2.0 - 2, a.height);
    CentredText(p, label, on ? QStringLiteral("ON") : QStringLiteral("OFF"), lit, UiFont(8));
    if (hidden) HiddenHatch(p, r);
}

void Tab(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool on = a.look == Look::On;
    const bool off = a.look == Look::Disabled;
    if (on) {
        Panel(p, r, 3, QColor(0x2a, 0x31, 0x38), QColor(0x1a, 0x1e, 0x22));
        QColor c = a.variant == 1 ? kMute : kSinging;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // A 2-pixel underline 4 pixels above the bottom, with a wider translucent halo behind it.
        p.drawRect(QRectF(4, a.height - 4, a.width - 8, 2));
        QColor halo = c;
        halo.setAlpha(60);
        p.setBrush(halo);
        p.drawRect(QRectF(3, a.height - 6, a.width - 6, 5));
        // The text is raised 2 pixels to clear the underline.
        CentredText(p, r.adjusted(0, -2, 0, -2), QString::fromUtf8(a.text), c.lighter(115), UiFont(13));
    } else {
        Panel(p, r, 3, QColor(0x26, 0x29, 0x2e), QColor(0x15, 0x17, 0x1a));
        CentredText(p, r.adjusted(0, -2, 0, -2), QString::fromUtf8(a.text), off ? QColor(0x50, 0x54, 0x5a) : QColor(0xb6, 0xbb, 0xc2), UiFont(13));
        if (off) HiddenHatch(p, r);
    }
}

void RadioLamp(QPainter& p, const SkinArt& a) {
    const QPointF c(a.width / 2.0, a.height / 2.0);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(QColor(0x0c, 0x0d, 0x0f));
    // A dark socket of radius 8.5 is drawn under the 5-pixel lamp.
    p.drawEllipse(c, 8.5, 8.5);
    if (a.look == Look::Disabled) {
        Lamp(p, c, 5, kGrey, false);
        HiddenHatch(p, QRectF(0, 0, a.width, a.height));
    } else {
        Lamp(p, c, 5, kSinging, a.look == Look::On);
    }
}

void LedFlag(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    const bool on = a.look == Look::On || a.look == Look::HiddenOn;
    const bool hidden = a.look == Look::Hidden || a.look == Look::HiddenOn;
    Panel(p, r, 3, QColor(0x34, 0x38, 0x3e), QColor(0x1a, 0x1c, 0x20));
    QColor c = hidden ? kGrey : kGreen;
    if (a.variant == 0) {
        // Variant 0 is a round lamp, lit only when on and not hidden. Hidden but on adds a small
        // dim dot inside it.
        Lamp(p, QPointF(a.width / 2.0, a.height / 2.0), 5, c, on && !hidden);
        if (hidden && on) Lamp(p, QPointF(a.width / 2.0, a.height / 2.0), 3, kTextDim, false);
    } else {
        QRectF sq(a.width / 2.0 - 5, a.height / 2.0 - 5, 10, 10);
        p.setPen(QPen(kEdgeDark, 1));
        // Other variants draw a square: orange when on, dim when on but hidden, dark when off.
        p.setBrush(on ? (hidden ? kTextDim : kDance) : QColor(0x22, 0x24, 0x27));
        p.drawRect(sq);
    }
    if (hidden) HiddenHatch(p, r);
}

void PresetDisplay(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    ReadoutBox(p, r);
    QColor c = a.look == Look::Greyed ? kGrey : kSinging;
    CentredText(p, r, QString::fromUtf8(a.text), c, UiFont(18));
}

void LinkIndicator(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    // On gives green, Dance orange and any other look red. The lamp is always drawn lit.
    QColor c = a.look == Look::On ? kGreen : a.look == Look::Dance ? kDance : kMute;
    Panel(p, r, 3, QColor(0x26, 0x29, 0x2e), QColor(0x15, 0x17, 0x1a));
    Lamp(p, QPointF(11, a.height / 2.0), 4, c, true);
    CentredText(p, r.adjusted(18, 0, -2, 0), QString::fromUtf8(a.text), c.lighter(110), UiFont(12));
}

void ComboFrame(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(kLcd);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QColor(0x3c, 0x42, 0x4a), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    // arrow well
    const double wellLeft = a.variant == 0 ? 111 : a.variant == 1 ? 70 : 52;
    QRectF well(wellLeft, 2, a.width - wellLeft - 2, a.height - 4);
    QLinearGradient g(well.topLeft(), well.bottomLeft());
    g.setColorAt(0, QColor(0x3a, 0x3f, 0x46));
    g.setColorAt(1, QColor(0x1c, 0x1f, 0x23));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(well);
    p.setPen(QPen(kEdgeDark, 1));
    // A dark line on the well's left edge separates it from the field.
    p.drawLine(QPointF(wellLeft - 0.5, 2), QPointF(wellLeft - 0.5, a.height - 2));
}

void ComboArrow(QPainter& p, const SkinArt& a) {
    const bool held = a.look == Look::Pressed;
    QColor c = held ? kSinging : kText;
    QPolygonF tri;
    const double w = a.width, h = a.height;
    // The arrow is at most 10 pixels wide, or 2 less than the art if that is narrower. Its height
    // is 0.6 of its width.
    const double aw = std::min(w - 2, 10.0), ah = aw * 0.6;
    const double x0 = (w - aw) / 2, y0 = (h - ah) / 2;
    tri << QPointF(x0, y0) << QPointF(x0 + aw, y0) << QPointF(x0 + aw / 2, y0 + ah);
    p.setPen(QPen(c.darker(140), 0.8));
    p.setBrush(c);
    p.drawPolygon(tri);
}

// An item picture carries only its text, centred on the part of its box left of the arrow well:
// the wide box's field runs from x 5 to 113 and y 2 to 19 with the picture at (6, 6); the short
// box's from x 2 to 69 and y 2 to 18 with the picture at (0, 0), or at (6, 4) for the room types.
// The preset pictures serve the compact box too, whose well starts at 52.
void ComboItem(QPainter& p, const SkinArt& a) {
    // Each entry is its field's centre minus the picture's offset. For the wide box, ((5 + 113) /
    // 2, (2 + 19) / 2) minus (6, 6). For the short box, (35.5, 10) at (0, 0). For the room types,
    // the short box minus (6, 4). The variant indexes this array.
    static const QPointF kCentre[] = {{59.0 - 6, 10.5 - 6}, {35.5, 10}, {35.5 - 6, 10.5 - 4}};
    TextCentredOn(p, kCentre[a.variant], QString::fromUtf8(a.text), kText, UiFont(12));
}

void Veil(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x22, 0x25, 170));
    p.drawRect(r);
    p.setPen(QPen(QColor(0x70, 0x74, 0x7a, 70), 1));
    // Light hatching at 45 degrees, every 5 pixels, over a translucent grey wash.
    for (double x = -a.height; x < a.width; x += 5) p.drawLine(QPointF(x, a.height), QPointF(x + a.height, 0));
}

void GraphBackground(QPainter& p, const SkinArt& a) {
    QLinearGradient g(0, 0, 0, a.height);
    g.setColorAt(0, QColor(0x0c, 0x12, 0x17));
    g.setColorAt(1, QColor(0x05, 0x07, 0x09));
    // fillRect paints the gradient with no outline.
    p.fillRect(QRectF(0, 0, a.width, a.height), g);
}

void BypassBanner(QPainter& p, const SkinArt& a) {
    QRectF r(0, 0, a.width, a.height);
    p.setPen(QPen(kDance, 2));
    p.setBrush(QColor(0x20, 0x14, 0x04, 190));
    // An inset of 1 keeps the 2-pixel pen inside the image.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    CentredText(p, r, QString::fromUtf8(a.text), kDance, UiFont(20));
}

QColor BandColour(int t) {
    // The variant selects one of 17 fixed marker colours. Entry 0 is the same green that the
    // application icon uses for its band marker.
    static const int rgb[17][3] = {{82, 231, 51},  {58, 139, 228}, {192, 26, 230}, {244, 33, 41}, {88, 0, 248},
                                   {190, 255, 8},  {27, 180, 255}, {41, 255, 169}, {108, 183, 94}, {95, 138, 180},
                                   {162, 87, 182}, {188, 84, 86},  {111, 79, 191}, {164, 198, 78}, {84, 159, 194},
                                   {150, 100, 32}, {244, 33, 41}};
    return QColor(rgb[t][0], rgb[t][1], rgb[t][2]);
}

void Marker(QPainter& p, const SkinArt& a, bool selected) {
    const QPointF c(a.width / 2.0, a.height / 2.0);
    QColor col = BandColour(a.variant);
    if (selected) {
        // The selected marker's glow has radius 16 and fades from 55% of it outward.
        QRadialGradient glow(c, 16);
        QColor g = col;
        g.setAlpha(120);
        glow.setColorAt(0.55, g);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 16, 16);
        p.setPen(QPen(QColor(255, 255, 255), 1.5));
        p.setBrush(col.darker(140));
        p.drawEllipse(c, 10, 10);
        // Text of two or more bytes uses a 10-pixel font, and a single character 12. Unselected
        // markers use 7 and 9.
        CentredText(p, QRectF(0, 0, a.width, a.height), QString::fromUtf8(a.text), QColor(255, 255, 255), UiFont(std::strlen(a.text) > 1 ? 10 : 12));
    } else {
        p.setPen(QPen(col, 1.2));
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawEllipse(c, 7.2, 7.2);
        CentredText(p, QRectF(0, 0, a.width, a.height), QString::fromUtf8(a.text), QColor(255, 255, 255), UiFont(std::strlen(a.text) > 1 ? 7 : 9));
    }
}

void MarkerLocked(QPainter& p, const SkinArt& a) {
    p.setPen(QPen(QColor(0x9a, 0x9e, 0xa4), 1));
    p.setBrush(QColor(0x40, 0x43, 0x48, 200));
    p.drawEllipse(QPointF(a.width / 2.0, a.height / 2.0), 5, 5);
}

void Minimise(QPainter& p, const SkinArt& a) {
    const bool held = a.look == Look::Pressed;
    QRectF r(0, 0, a.width, a.height);
    Panel(p, r, 3, held ? QColor(0x14, 0x16, 0x19) : QColor(0x3a, 0x3f, 0x46), held ? QColor(0x26, 0x29, 0x2e) : QColor(0x1c, 0x1f, 0x23));
    p.setPen(QPen(held ? kSinging : kText, 2));
    // A bar 13 pixels down, inset 7 pixels from each side.
    p.drawLine(QPointF(7, 13), QPointF(a.width - 7, 13));
}

// The bands of the main window: the page panel is a brushed plate a little lighter than the strips
// around it, so the eye finds the controls of the page first.
void WindowBand(QPainter& p, const SkinArt& a) {
    const QRectF r(0, 0, a.width, a.height);
    // Variant 0 is the page panel; any other variant is a surrounding strip.
    const bool panel = a.variant == 0;
    QLinearGradient g(0, 0, 0, a.height);
    g.setColorAt(0, panel ? QColor(0x25, 0x29, 0x2e) : QColor(0x1d, 0x20, 0x24));
    g.setColorAt(1, panel ? QColor(0x17, 0x1a, 0x1d) : QColor(0x12, 0x14, 0x17));
    p.fillRect(r, g);
    p.setPen(QPen(QColor(255, 255, 255, panel ? 7 : 5), 1));
    // A faint line on every other row gives the brushed texture, slightly stronger on the panel.
    for (int y = 1; y < a.height; y += 2) p.drawLine(QPointF(0, y + 0.5), QPointF(a.width, y + 0.5));
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    // A light top line and a dark bottom line separate each band from the next.
    p.drawLine(QPointF(0, 0.5), QPointF(a.width, 0.5));
    p.setPen(QPen(kEdgeDark, 1));
    p.drawLine(QPointF(0, a.height - 0.5), QPointF(a.width, a.height - 0.5));
}

} // namespace

void PaintSkinArt(QPainter& p, const SkinArt& a) {
    // An Art value with no case here paints nothing.
    switch (a.art) {
    case Art::ReadoutBox: ReadoutBox(p, QRectF(0, 0, a.width, a.height)); break;
    case Art::LevelBackground: LevelBackground(p, a); break;
    case Art::LevelFill: LevelFill(p, a); break;
    case Art::EqBackground: EqBackground(p, a); break;
    case Art::EqFill: EqFill(p, a); break;
    case Art::ThumbV: ThumbV(p, a); break;
    case Art::ThumbH: ThumbH(p, a); break;
    case Art::ShapeButton: ShapeButton(p, a); break;
    case Art::BandSwitch: BandSwitch(p, a); break;
    case Art::HBackground: HBackground(p, a); break;
    case Art::HFill: HFill(p, a); break;
    case Art::Knob: Knob(p, a); break;
    case Art::OffsetButton: OffsetButton(p, a); break;
    case Art::Label: Label(p, a); break;
    case Art::CommandButton: CommandButton(p, a); break;
    case Art::Toggle: Toggle(p, a); break;
    case Art::Switch: Switch(p, a); break;
    case Art::Tab: Tab(p, a); break;
    case Art::RadioLamp: RadioLamp(p, a); break;
    case Art::LedFlag: LedFlag(p, a); break;
    case Art::PresetDisplay: PresetDisplay(p, a); break;
    case Art::LinkIndicator: LinkIndicator(p, a); break;
    case Art::ComboFrame: ComboFrame(p, a); break;
    case Art::ComboArrow: ComboArrow(p, a); break;
    case Art::ComboItem: ComboItem(p, a); break;
    case Art::Veil: Veil(p, a); break;
    case Art::GraphBackground: GraphBackground(p, a); break;
    case Art::BypassBanner: BypassBanner(p, a); break;
    case Art::MarkerLocked: MarkerLocked(p, a); break;
    case Art::MarkerSelected: Marker(p, a, true); break;
    case Art::Marker: Marker(p, a, false); break;
    case Art::MinimiseButton: Minimise(p, a); break;
    case Art::WindowBand: WindowBand(p, a); break;
    case Art::WindowBackdrop: PaintWindowBackdrop(p, a); break;
    }
}

} // namespace orv::skinart
