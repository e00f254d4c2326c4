#include "SkinArtTable.h"
#include "SkinFont.h"
#include "SkinImageCache.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <cstdlib>
#include <cstring>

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
    // A picture painted again at another size answers for exactly that size; the id's own size
    // answers with its own picture, and any other size with none.
    for (const auto& art : skinart::kSkinArtSized) {
        SCOPED_TRACE(art.id);
        const QImage* img = cache.Image(art.id, art.width, art.height);
        ASSERT_NE(img, nullptr);
        EXPECT_NE(img, cache.Image(art.id));
        EXPECT_EQ(img->size(), QSize(art.width, art.height));
        EXPECT_EQ(cache.Image(art.id, cache.Width(art.id), cache.Height(art.id)), cache.Image(art.id));
        EXPECT_EQ(cache.Image(art.id, art.width + 1, art.height), nullptr);
    }
    EXPECT_EQ(cache.DecodeCount(), skinart::kSkinArtCount + skinart::kSkinArtSizedCount);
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

// A user of a few pictures decodes just those; the whole skin's load later completes the rest and
// decodes none of them twice. Exits 0 when it all holds.
[[noreturn]] void LoadSomePicturesThenTheWholeSkin() {
    SkinImageCache& cache = SkinImageCache::Instance();
    const int some[] = {226, 325, 342, 500}; // 500 has no picture
    cache.Load(some);
    const bool partial = cache.DecodeCount() == 3 && cache.Image(226) && cache.Image(342) && !cache.Image(101) &&
                         !cache.Image(500);
    cache.Load();
    const bool whole =
        cache.DecodeCount() == skinart::kSkinArtCount + skinart::kSkinArtSizedCount && cache.Image(101) && cache.Image(226);
    std::exit(partial && whole ? 0 : 1);
}

// Runs in a process of its own, whose cache nothing has loaded yet.
TEST(SkinImageCacheDeathTest, SomePicturesFirstThenTheWholeSkin) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadSomePicturesThenTheWholeSkin(), ::testing::ExitedWithCode(0), "");
}

// Readout fields are n characters of 6 pixels: the face behind "宋体" must have half-width Latin
// and full-width CJK at 12 pixels, in the regular readouts and the bold artwork alike.
TEST(SkinImageCache, TheSongFaceResolvesToAHalfWidthCjkFace) {
    SkinImageCache::Instance().Load();
    for (bool bold : {false, true}) {
        QFont f(QStringLiteral("宋体"));
        f.setPixelSize(12);
        f.setBold(bold);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(kSkinFontFamily));
        const QFontMetricsF m(f);
        for (const char* text : {"0", "11100", "+130%", "-24.0", "16000Hz", "ButterWorth 24dB"})
            EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromLatin1(text)), 6.0 * static_cast<double>(std::strlen(text)))
                << text << (bold ? " bold" : "");
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("用户定义")), 48.0);
    }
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
