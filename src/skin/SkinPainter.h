#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <string_view>

class QPainter;
class QRect;

namespace orv {

// The drawing operations of skinned controls: cached skin pictures drawn whole, scaled, rotated
// or in part, and one-line texts in the skin font. Nothing here decodes a picture.

// "142" -> 142; anything that is not a whole decimal number -> 0 (draws nothing).
int SkinIdFromText(std::string_view idText);

// Draws picture `id` with its top-left corner at (x, y), at its own size or, with a non-zero height
// override, at widthOverride x heightOverride: the picture the skin painted for that size when it has
// one, else the picture stretched. Any angle but 0 (360 counts as 0) rotates the picture about its
// own centre with its unrotated corner at (0, 0); x, y and the overrides are then ignored.
void DrawSkinImage(QPainter& p, int id, float x, float y, float angle = 0, std::int16_t heightOverride = 0,
                   std::int16_t widthOverride = 0);
void DrawSkinImage(QPainter& p, std::string_view idText, float x, float y, float angle = 0,
                   std::int16_t heightOverride = 0, std::int16_t widthOverride = 0);
// The picture drawn width x height at (x, y), its three outer columns at either end as they are and
// the columns between stretched: for a frame whose middle is alike from left to right.
void DrawSkinImageWidened(QPainter& p, int id, float x, float y, float width, float height);
// Rows y0 .. height - 1 of the picture, in place.
void DrawLowerPart(QPainter& p, int id, float y0);
// Columns 0 .. x1 - 1 of the picture, in place.
void DrawLeftPart(QPainter& p, int id, float x1);
// The same of the picture the skin painted for width x height, or of the picture itself when it has none.
void DrawLeftPart(QPainter& p, int id, float x1, int width, int height);

// The keyboard focus mark inside the edge of `r`: a two-pixel frame in the skin's accent colour,
// drawn over a control (or the graph) that has the focus from the keyboard.
void DrawFocusMark(QPainter& p, const QRect& r);

// The skin font: "宋体", 12 pixels, regular.
const QFont& SkinTextFont();

// One line of text at the position text "x,y"; a non-zero width in characters centres it in a field
// of that many 6-pixel characters.
void DrawSkinText(QPainter& p, const QString& text, QColor colour, std::string_view position, std::int16_t widthChars);
void DrawSkinText(QPainter& p, const QString& text, QColor colour, float x, float y, std::int16_t widthChars);
// The left edge DrawSkinText uses.
float SkinTextLeft(const QString& text, float x, std::int16_t widthChars);

} // namespace orv
