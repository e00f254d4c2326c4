#pragma once

#include "GraphPictures.h"

namespace orv {

// The graph's pictures from the skin image cache. Needs the application object before Load.
class SkinGraphPictures final : public GraphPictures {
public:
    void Load() override;
    const QImage* Picture(int id) const override;
};

} // namespace orv
