#include "SkinGraphPictures.h"

#include "SkinImageCache.h"

namespace orv {

void SkinGraphPictures::Load() {
    SkinImageCache::Instance().Load();
}

const QImage* SkinGraphPictures::Picture(int id) const {
    return SkinImageCache::Instance().Image(id);
}

} // namespace orv
