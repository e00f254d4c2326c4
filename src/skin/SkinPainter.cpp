/*
 * Draws pictures from the skin cache onto a caller's QPainter and writes one-line texts in the
 * skin font. Each drawing call looks its picture up by id in SkinImageCache and returns without
 * drawing when the cache has none, so the pictures must be loaded first. Text positions come as
 * numbers or as "x,y" text parsed here, and the baseline is placed from the font's fixed 12-pixel
 * size.
 */
#include "SkinPainter.h"

#include "SkinImageCache.h"

#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orv {
namespace {

// Accepts a number with surrounding spaces but nothing else: " 12.5 " gives 12.5, while "12px" or
// an empty field fails.
bool ParseCoordinate(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

constexpr float kSongAscent = 0.86f;

} // namespace

int SkinIdFromText(std::string_view idText) {
    int id = 0;
    // Trailing characters and an empty text give 0, as with "142a"; a leading '-' still parses,
    // and Image then finds no picture.
    auto r = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (r.ec != std::errc{} || r.ptr != idText.data() + idText.size()) return 0;
    return id;
}

void DrawSkinImage(QPainter& p, int id, float x, float y, float angle, std::int16_t heightOverride,
                   std::int16_t widthOverride) {
    const QImage* img = SkinImageCache::Instance().Image(id);
    if (!img) return;
    if (angle == 360.0f) angle = 0.0f;
    if (angle == 0.0f) {
        if (heightOverride != 0) {
            // A picture painted for the size is drawn as it is; any other is stretched to it.
            if (const QImage* sized = SkinImageCache::Instance().Image(id, widthOverride, heightOverride))
                p.drawImage(QPointF(x, y), *sized);
            else
                p.drawImage(QRectF(x, y, widthOverride, heightOverride), *img);
        } else
            p.drawImage(QPointF(x, y), *img);
        return;
    }
    // Only the transform is changed, so only it is restored; turning about the centre keeps the
    // picture within its own box at the origin.
    const QTransform saved = p.transform();
    const qreal cx = img->width() / 2.0, cy = img->height() / 2.0;
    p.translate(cx, cy);
    p.rotate(angle);
    p.translate(-cx, -cy);
    p.drawImage(QPointF(0, 0), *img);
    p.setTransform(saved);
}

void DrawSkinImage(QPainter& p, std::string_view idText, float x, float y, float angle, std::int16_t heightOverride,
                   std::int16_t widthOverride) {
    DrawSkinImage(p, SkinIdFromText(idText), x, y, angle, heightOverride, widthOverride);
}

void DrawSkinImageWidened(QPainter& p, int id, float x, float y, float width, float height) {
    const QImage* img = SkinImageCache::Instance().Image(id);
    if (!img) return;
    const int w = img->width(), h = img->height();
    if (width == static_cast<float>(w) && height == static_cast<float>(h)) {
        p.drawImage(QPointF(x, y), *img);
        return;
    }
    // A 20-column picture drawn 100 wide keeps columns 0..2 and 17..19 at 3 pixels each and
    // stretches columns 3..16 over the middle 94.
    constexpr int kEnd = 3;
    // With six columns or fewer in the picture or the target, the two ends would meet, so the
    // whole picture is stretched.
    if (w <= 2 * kEnd || width <= 2 * kEnd) {
        p.drawImage(QRectF(x, y, width, height), *img);
        return;
    }
    p.drawImage(QRectF(x, y, kEnd, height), *img, QRectF(0, 0, kEnd, h));
    p.drawImage(QRectF(x + kEnd, y, width - 2 * kEnd, height), *img, QRectF(kEnd, 0, w - 2 * kEnd, h));
    p.drawImage(QRectF(x + width - kEnd, y, kEnd, height), *img, QRectF(w - kEnd, 0, kEnd, h));
}

void DrawLowerPart(QPainter& p, int id, float y0) {
    const QImage* img = SkinImageCache::Instance().Image(id);
    if (!img) return;
    // y0 = 10.4 starts at row 10 and a negative y0 at row 0; a start at or below the last row
    // draws nothing.
    const int top = std::max(0, RoundToInt(y0));
    if (top >= img->height()) return;
    p.drawImage(QPoint(0, top), *img, QRect(0, top, img->width(), img->height() - top));
}

void DrawLeftPart(QPainter& p, int id, float x1) { DrawLeftPart(p, id, x1, 0, 0); }

void DrawLeftPart(QPainter& p, int id, float x1, int width, int height) {
    const SkinImageCache& cache = SkinImageCache::Instance();
    const QImage* img = width > 0 ? cache.Image(id, width, height) : nullptr;
    if (!img) img = cache.Image(id);
    if (!img) return;
    // x1 = 47.6 on a 120-column picture draws 48 columns; an x1 past the right edge is cut to the
    // picture's width.
    const int right = std::min(img->width(), RoundToInt(x1));
    if (right <= 0) return;
    p.drawImage(QPoint(0, 0), *img, QRect(0, 0, right, img->height()));
}

const QFont& SkinTextFont() {
    // Built once on first use, after InstallSkinFonts, so the family name already resolves to the
    // skin face.
    static const QFont font = [] {
        InstallSkinFonts();
        QFont f(QStringLiteral("宋体"));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }();
    return font;
}

float SkinTextLeft(const QString& text, float x, std::int16_t widthChars) {
    if (widthChars == 0) return x;
    // Centres in a field of 6-pixel cells: 10 cells and 2 characters give x + 24, and text longer
    // than the field starts left of x.
    return x + 3.0f * static_cast<float>(widthChars - text.size());
}

void DrawSkinText(QPainter& p, const QString& text, QColor colour, std::string_view position, std::int16_t widthChars) {
    const auto comma = position.find(',');
    if (comma == std::string_view::npos) return;
    float x = 0, y = 0;
    // Splits at the first comma: "12, 30" draws at (12, 30); no comma or an unparsable part draws
    // nothing.
    if (!ParseCoordinate(position.substr(0, comma), x) || !ParseCoordinate(position.substr(comma + 1), y)) return;
    DrawSkinText(p, text, colour, x, y, widthChars);
}

void DrawSkinText(QPainter& p, const QString& text, QColor colour, float x, float y, std::int16_t widthChars) {
    x = SkinTextLeft(text, x, widthChars);
    const QFont& font = SkinTextFont();
    p.setFont(font);
    p.setPen(colour);
    // Positions are those of a Song face's cell, whose baseline lies 0.86 em below its top; the face
    // standing in for it reports a taller ascent, which would drop every text by several pixels.
    p.drawText(QPointF(x, y + kSongAscent * static_cast<float>(font.pixelSize())), text);
}

void DrawFocusMark(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2e, 0xc8, 0xf2), 2));
    // The 2-pixel pen straddles a line one pixel inside r, so the frame covers exactly r's outer
    // two pixels; save and restore keep the caller's pen, brush and hints.
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    p.restore();
}

} // namespace orv
