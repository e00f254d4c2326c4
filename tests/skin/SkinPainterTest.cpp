#include "SkinImageCache.h"
#include "SkinPainter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace orv {
namespace {

QImage Canvas(int w = 200, int h = 200) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

template <class F> QImage Paint(F f, int w = 200, int h = 200) {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    f(p);
    return img;
}

// The bounding box of the painted pixels.
QRect Painted(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) r |= QRect(x, y, 1, 1);
    return r;
}

class SkinPainter : public ::testing::Test {
protected:
    void SetUp() override { SkinImageCache::Instance().Load(); }
};

TEST_F(SkinPainter, DrawsAPictureAtItsOwnSizeAtTheGivenPoint) {
    const QImage img = Paint([](QPainter& p) { DrawSkinImage(p, "142", 10, 20); });
    const QImage& src = *SkinImageCache::Instance().Image(142);
    EXPECT_EQ(img.copy(10, 20, src.width(), src.height()), src);
    EXPECT_TRUE(Painted(img).intersected(QRect(0, 0, 10, 200)).isEmpty());
}

TEST_F(SkinPainter, AngleThreeSixtyIsAngleZero) {
    EXPECT_EQ(Paint([](QPainter& p) { DrawSkinImage(p, "182", 5, 5, 360); }),
              Paint([](QPainter& p) { DrawSkinImage(p, "182", 5, 5, 0); }));
}

TEST_F(SkinPainter, ARotatedPictureSitsInTheTopLeftCornerWhateverTheCoordinates) {
    const QImage a = Paint([](QPainter& p) { DrawSkinImage(p, "102", 120, 150, 90); });
    const QImage b = Paint([](QPainter& p) { DrawSkinImage(p, "102", 0, 0, 90); });
    EXPECT_EQ(a, b);
    // a 24 x 16 cap turned a quarter about its centre (12, 8) covers x 4..20, y -4..20
    const QRect r = Painted(a);
    EXPECT_NEAR(r.center().x(), 12, 1);
    EXPECT_NEAR(r.center().y(), 8, 1);
    EXPECT_LE(r.width(), 18);
}

TEST_F(SkinPainter, ScalesWithAHeightOverride) {
    const QImage img = Paint([](QPainter& p) { DrawSkinImage(p, 303, 0, 0, 0, 40, 60); });
    EXPECT_EQ(Painted(img), QRect(0, 0, 60, 40));
}

// Form 4 draws the panel and fills it shares with form 2 at its own 124 x 42: the skin's pictures for
// that size, not the 170 x 30 ones stretched.
TEST_F(SkinPainter, AnOverrideOfASizeTheSkinPaintedDrawsThatPicture) {
    const QImage& panel = *SkinImageCache::Instance().Image(140, 124, 42);
    const QImage drawn = Paint([](QPainter& p) { DrawSkinImage(p, 140, 3, 4, 0, 42, 124); });
    EXPECT_EQ(drawn.copy(3, 4, 124, 42), panel);

    const QImage& fill = *SkinImageCache::Instance().Image(141, 124, 42);
    const QImage left = Paint([](QPainter& p) { DrawLeftPart(p, 141, 60, 124, 42); }, 124, 42);
    EXPECT_EQ(left.copy(0, 0, 60, 42), fill.copy(0, 0, 60, 42));
    EXPECT_TRUE(Painted(left.copy(60, 0, 64, 42)).isEmpty());
    // A size the skin has no picture for falls back to the picture itself, in place.
    EXPECT_EQ(Paint([](QPainter& p) { DrawLeftPart(p, 141, 60, 99, 99); }),
              Paint([](QPainter& p) { DrawLeftPart(p, 141, 60); }));
}

TEST_F(SkinPainter, UnknownIdsDrawNothing) {
    const QImage img = Paint([](QPainter& p) {
        DrawSkinImage(p, "99", 0, 0);
        DrawSkinImage(p, "x12", 0, 0);
        DrawSkinImage(p, 450, 0, 0);
        DrawLowerPart(p, 777, 0);
    });
    EXPECT_TRUE(Painted(img).isEmpty());
}

TEST_F(SkinPainter, LowerAndLeftPartsStayInPlace) {
    const QImage& fill = *SkinImageCache::Instance().Image(112);
    const QImage lower = Paint([](QPainter& p) { DrawLowerPart(p, 112, 60.4f); }, fill.width(), fill.height());
    EXPECT_EQ(lower.copy(0, 60, fill.width(), fill.height() - 60), fill.copy(0, 60, fill.width(), fill.height() - 60));
    EXPECT_TRUE(Painted(lower.copy(0, 0, fill.width(), 60)).isEmpty());

    const QImage& hfill = *SkinImageCache::Instance().Image(141);
    const QImage left = Paint([](QPainter& p) { DrawLeftPart(p, 141, 50); }, hfill.width(), hfill.height());
    EXPECT_EQ(left.copy(0, 0, 50, hfill.height()), hfill.copy(0, 0, 50, hfill.height()));
    EXPECT_TRUE(Painted(left.copy(50, 0, hfill.width() - 50, hfill.height())).isEmpty());
}

TEST_F(SkinPainter, TextIsCentredInAFieldOfSixPixelCharacters) {
    EXPECT_FLOAT_EQ(SkinTextLeft(QStringLiteral("12.5"), 31, 0), 31);
    EXPECT_FLOAT_EQ(SkinTextLeft(QStringLiteral("12.5"), 31, 6), 37);
    EXPECT_FLOAT_EQ(SkinTextLeft(QStringLiteral("20200"), 9, 4), 6);
    const QImage img = Paint([](QPainter& p) { DrawSkinText(p, QStringLiteral("1234"), Qt::white, "31,150", 6); });
    const QRect r = Painted(img);
    EXPECT_GE(r.left(), 37);
    EXPECT_LE(r.left(), 39);
    EXPECT_GE(r.top(), 150);
    EXPECT_LE(r.bottom(), 150 + 14);
}

// Readout boxes are drawn for a Song face's 12-pixel cell: its digits stand on a baseline about
// 10 pixels below the text's top, whatever the ascent of the face that stands in for it.
TEST_F(SkinPainter, DigitsStayInsideTheTwelvePixelCellOfTheirTop) {
    for (int top : {0, 37, 150}) {
        SCOPED_TRACE(top);
        const QImage img = Paint([top](QPainter& p) { DrawSkinText(p, QStringLiteral("0.58"), Qt::white, 4, top, 0); });
        const QRect r = Painted(img);
        EXPECT_GE(r.top(), top);
        EXPECT_LE(r.top(), top + 3);
        EXPECT_LE(r.bottom(), top + 11);
    }
}

TEST_F(SkinPainter, ChineseTextDrawsGlyphsNotBoxes) {
    // Two different characters must give two different pictures: missing glyphs all draw the same box.
    const QImage a = Paint([](QPainter& p) { DrawSkinText(p, QStringLiteral("音"), Qt::white, "0,0", 0); }, 20, 20);
    const QImage b = Paint([](QPainter& p) { DrawSkinText(p, QStringLiteral("乐"), Qt::white, "0,0", 0); }, 20, 20);
    EXPECT_FALSE(Painted(a).isEmpty());
    EXPECT_NE(a, b);
}

} // namespace
} // namespace orv
