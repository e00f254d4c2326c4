#pragma once

#include "GraphPictures.h"

#include <QImage>

#include <array>

namespace orv {

// Plain drawn stand-ins for the graph's skin pictures, at the skin's sizes: for tests and for
// builds without the skin. Needs the application object before Load.
class DrawnGraphPictures final : public GraphPictures {
public:
    void Load() override;
    const QImage* Picture(int id) const override;

    // The label a marker number carries: "1".."15", "LP", "HP".
    static const char* MarkerLabel(int t);

private:
    static constexpr int kFirstId = 226;
    static constexpr int kLastId = 358;
    std::array<QImage, kLastId - kFirstId + 1> images_{};
    bool loaded_ = false;
};

} // namespace orv
