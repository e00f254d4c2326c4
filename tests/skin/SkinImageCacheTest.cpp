#include "SkinArtTable.h"
#include "SkinImageCache.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SkinImageCache, CarriesEveryPictureOfTheTableAtItsSize) {
    SkinImageCache& cache = SkinImageCache::Instance();
    cache.Load();
    for (const auto& art : skinart::kSkinArt) {
        SCOPED_TRACE(art.id);
        const QImage* img = cache.Image(art.id);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width(), art.width);
        EXPECT_EQ(img->height(), art.height);
        EXPECT_TRUE(img->hasAlphaChannel());
    }
    EXPECT_EQ(cache.DecodeCount(), skinart::kSkinArtCount);
}

TEST(SkinImageCache, LoadsOnceAndAnswersNothingOutsideItsSlots) {
    SkinImageCache& cache = SkinImageCache::Instance();
    cache.Load();
    const int decoded = cache.DecodeCount();
    cache.Load();
    EXPECT_EQ(cache.DecodeCount(), decoded);
    EXPECT_EQ(cache.Image(100), nullptr);
    EXPECT_EQ(cache.Image(501), nullptr);
    EXPECT_EQ(cache.Image(500), nullptr); // a slot without a picture
    EXPECT_EQ(cache.Width(-3), 0);
}

TEST(SkinImageCache, TheSongFaceResolvesToAnInstalledCjkFamily) {
    SkinImageCache::Instance().Load();
    QFont f(QStringLiteral("宋体"));
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Noto Serif CJK SC"));
}

TEST(SkinArtTable, EveryIdIsUniqueAndInRange) {
    for (int i = 0; i < skinart::kSkinArtCount; ++i) {
        const auto& a = skinart::kSkinArt[i];
        EXPECT_GE(a.id, 101);
        EXPECT_LE(a.id, 500);
        EXPECT_GT(a.width, 0);
        EXPECT_GT(a.height, 0);
        for (int j = i + 1; j < skinart::kSkinArtCount; ++j) EXPECT_NE(a.id, skinart::kSkinArt[j].id);
    }
}

} // namespace
} // namespace orv
