#pragma once

#include "SkinArtTable.h"

class QPainter;

namespace orv::skinart {

// The background of a secondary window (variant: 0 device control, 1 effect, 2 recording), painted from
// the window's design: its plate, the wells of its groups with their titles, and the caption of every
// control. A picture wider than the window's design is the same background at that scale.
void PaintWindowBackdrop(QPainter& p, const SkinArt& art);

} // namespace orv::skinart
