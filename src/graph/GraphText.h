#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace orv {

// The graph's labels and readout: "宋体", 12 pixels, one line with its top-left corner at (x, y).
const QFont& GraphTextFont();
void DrawGraphText(QPainter& p, const QString& text, const QColor& color, float x, float y);

// Makes "宋体" resolve to an installed Song-style face. Needs the application object.
void InstallGraphFonts();

} // namespace orv
