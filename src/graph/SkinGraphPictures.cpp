#include "SkinGraphPictures.h"

#include "SkinImageCache.h"

#include <array>

namespace orv {

void SkinGraphPictures::Load() {
    // The graph's own pictures only: the windows' controls load the rest of the skin themselves.
    static const std::array<int, 3 + 2 * kMarkerNumbers> ids = [] {
        std::array<int, 3 + 2 * kMarkerNumbers> all{kBypass, kMarkerLocked, kBackground};
        for (int t = 0; t < kMarkerNumbers; ++t) {
            all[3 + t] = kMarkerSelectedBase + t;
            all[3 + kMarkerNumbers + t] = kMarkerBase + t;
        }
        return all;
    }();
    SkinImageCache::Instance().Load(ids);
}

const QImage* SkinGraphPictures::Picture(int id) const {
    return SkinImageCache::Instance().Image(id);
}

} // namespace orv
