/*
 * Gives each band number a base colour and returns copies of it with the alpha the caller asks
 * for.
 */
#pragma once

#include <QColor>

#include <array>

namespace orv {

// The colour of each band number; every use sets its own alpha.
inline const std::array<QColor, 17>& BandColors() {
    // Seventeen colours, one per marker number 0..16; the last one repeats the colour of number 3.
    static const std::array<QColor, 17> colors{
        QColor(82, 231, 51),  QColor(58, 139, 228), QColor(192, 26, 230), QColor(244, 33, 41),
        QColor(88, 0, 248),   QColor(190, 255, 8),  QColor(27, 180, 255), QColor(41, 255, 169),
        QColor(108, 183, 94), QColor(95, 138, 180), QColor(162, 87, 182), QColor(188, 84, 86),
        QColor(111, 79, 191), QColor(164, 198, 78), QColor(84, 159, 194), QColor(150, 100, 32),
        QColor(244, 33, 41),
    };
    return colors;
}

inline QColor BandColor(int n, int alpha) {
    // The modulo wraps any number past 16 back onto the table.
    QColor c = BandColors()[static_cast<std::size_t>(n) % BandColors().size()];
    c.setAlpha(alpha);
    return c;
}

} // namespace orv
