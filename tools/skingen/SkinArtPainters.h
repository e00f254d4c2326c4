#pragma once

#include "SkinArtTable.h"

class QPainter;

namespace orv::skinart {

// Paints one picture of the skin table onto a transparent surface of its size.
void PaintSkinArt(QPainter& p, const SkinArt& art);

} // namespace orv::skinart
