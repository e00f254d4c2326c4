/*
 * Loads the skin's PNG pictures from compiled-in Qt resources into one process-wide cache: one
 * slot per id from kFirstId, plus copies of some ids at other sizes. The full Load runs once and
 * also collects the sized copies. Load with a list of ids decodes only those ids and leaves the
 * cache open to a later full Load, which skips slots already filled. Stored images are converted
 * to premultiplied ARGB, and each load installs the skin font substitutions.
 */
#include "SkinImageCache.h"

#include "SkinArtTable.h"
#include "SkinFont.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this file-level function.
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
    for (int k = 0; k < kSlotCount; ++k)
        if (slots_[static_cast<std::size_t>(k)].isNull()) Decode(k);
    // "<id>-<width>x<height>.png": the id painted again at another size.
    static const QRegularExpression sizedName(QStringLiteral("^(\\d+)-(\\d+)x(\\d+)\\.png$"));
    const QStringList names = QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*-*x*.png")}, QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = sizedName.match(name);
        // A sized copy is kept only when its base picture decoded; for example, "5-40x20.png"
        // needs 5.png.
        if (!m.hasMatch() || !Image(m.captured(1).toInt())) continue;
        QImage img(QStringLiteral(":/skin/") + name);
        if (img.isNull()) continue;
        ++decodeCount_;
        sized_.push_back({m.captured(1).toInt(), img.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    }
}

void SkinImageCache::Load(std::span<const int> ids) {
    if (loaded_) return;
    InitSkinResources();
    InstallSkinFonts();
    for (int id : ids) {
        const int k = id - kFirstId;
        if (k >= 0 && k < kSlotCount && slots_[static_cast<std::size_t>(k)].isNull()) Decode(k);
    }
}

void SkinImageCache::Decode(int slot) {
    QImage img(QStringLiteral(":/skin/%1.png").arg(slot + kFirstId));
    if (img.isNull()) return;
    ++decodeCount_;
    // Premultiplied pixels blend straight onto the back buffers without conversion.
    slots_[static_cast<std::size_t>(slot)] = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::vector<std::pair<int, const QImage*>> SkinImageCache::SizedImages() const {
    std::vector<std::pair<int, const QImage*>> all;
    for (const Sized& s : sized_) all.emplace_back(s.id, &s.image);
    return all;
}

const QImage* SkinImageCache::Image(int id, int width, int height) const {
    for (const Sized& s : sized_)
        if (s.id == id && s.image.width() == width && s.image.height() == height) return &s.image;
    // Falls back to the base picture only when it already has the requested size; otherwise the
    // result is nullptr.
    const QImage* img = Image(id);
    return img && img->width() == width && img->height() == height ? img : nullptr;
}

QString SkinPictureText(int id) {
    const skinart::SkinArt* art = skinart::FindSkinArt(id);
    return art ? QString::fromUtf8(art->text) : QString();
}

const QImage* SkinImageCache::Image(int id) const {
    const int k = id - kFirstId;
    // Ids outside the slot range and pictures that failed to decode both give nullptr, so Width
    // and Height report 0 for them.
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
    // Without an application instance it returns before setting done, so a later call can still
    // install the substitutions.
    if (done || !QGuiApplication::instance()) return;
    done = true;
    const QString face = QString::fromLatin1(kSkinFontFamily);
    QFont::insertSubstitution(QStringLiteral("宋体"), face);
    QFont::insertSubstitution(QStringLiteral("SimSun"), face);
}

} // namespace orv
