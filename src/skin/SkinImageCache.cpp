#include "SkinImageCache.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>

static void InitSkinResources() { Q_INIT_RESOURCE(skinart); }

namespace orv {

SkinImageCache& SkinImageCache::Instance() {
    static SkinImageCache cache;
    return cache;
}

void SkinImageCache::Load() {
    if (loaded_) return;
    loaded_ = true;
    InitSkinResources();
    InstallSkinFonts();
    for (int k = 0; k < kSlotCount; ++k) {
        QImage img(QStringLiteral(":/skin/%1.png").arg(k + kFirstId));
        if (img.isNull()) continue;
        ++decodeCount_;
        // Premultiplied pixels blend straight onto the back buffers without conversion.
        slots_[static_cast<std::size_t>(k)] = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

const QImage* SkinImageCache::Image(int id) const {
    const int k = id - kFirstId;
    if (k < 0 || k >= kSlotCount) return nullptr;
    const QImage& img = slots_[static_cast<std::size_t>(k)];
    return img.isNull() ? nullptr : &img;
}

int SkinImageCache::Width(int id) const {
    const QImage* img = Image(id);
    return img ? img->width() : 0;
}

int SkinImageCache::Height(int id) const {
    const QImage* img = Image(id);
    return img ? img->height() : 0;
}

void InstallSkinFonts() {
    static bool done = false;
    if (done || !QGuiApplication::instance()) return;
    done = true;
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"));
}

} // namespace orv
