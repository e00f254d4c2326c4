#pragma once

class QPainter;

namespace orv::skinart {

// The sizes of the application icon, in pixels, as the desktop's hicolor theme takes them.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Paints the application icon, a size x size square, onto a transparent surface: a dark panel of
// the skin holding a response graph with its total curve and, from 48 pixels up, three faders.
// Each size is painted for itself, so the small ones stay sharp instead of being scaled down.
void PaintAppIcon(QPainter& p, int size);

} // namespace orv::skinart
