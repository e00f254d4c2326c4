/*
 * Builds the geometry of each slider form. The vertical faders (0, 8, 1), the knob (5) and forms 4
 * and 6 take fixed values, while forms 2, 3 and 7 take their track, fill pictures and readout
 * place from a row chosen by HScrollSize. The equaliser fader grows with EQNormalStyle.
 */
#include "SliderLayout.h"

namespace orv {
namespace {

// One row per HScrollSize: surface size, track origin, the normal, greyed and dance fill pictures,
// and the readout origin.
struct HRow {
    int width, height;
    float left, top;
    int normal, greyed, dance;
    float readoutX, readoutY;
};

// Layout of the horizontal forms by HScrollSize; an unknown size reads as 0.
const HRow& HScrollRow(int hScrollSize) {
    static const HRow rows[] = {
        {150, 40, 12, 16, 136, 271, 275, 72, 1},  {150, 40, 12, 16, 136, 271, 275, 43, 1},
        {170, 30, 7, 2, 141, 273, 277, 143, 4},   {180, 26, 7, 2, 141, 273, 277, 154, 4},
        {170, 30, 7, 2, 141, 273, 277, 143, 4},
    };
    // Sizes outside 0..4 fall back to row 0, so HScrollSize 7 lays out as 0.
    return rows[hScrollSize >= 0 && hScrollSize <= 4 ? hScrollSize : 0];
}

} // namespace

SliderLayout ComputeSliderLayout(int type, int hScrollSize, int s) {
    SliderLayout l;
    const HRow& h = HScrollRow(hScrollSize);
    switch (type) {
    case 0:
    case 8:
        l.orientation = SliderLayout::Orientation::Vertical;
        l.width = 74;
        l.height = 180;
        l.thumbWidth = 18;
        l.thumbHeight = 22;
        l.trackLeft = 24;
        l.trackTop = 26;
        l.trackLength = 123;
        // Forms 0 and 8 differ only in where the readout starts.
        l.readoutX = type == 0 ? 30 : 23;
        l.readoutY = 160;
        l.readoutWidth = 2;
        return l;
    case 1:
        l.orientation = SliderLayout::Orientation::Vertical;
        l.width = 43;
        // With EQNormalStyle 1 the fader is 224 tall and its track 122 long; with style 0 it is
        // 178 tall and its track 95 long.
        l.height = 178 + 46 * s;
        l.thumbWidth = 24;
        l.thumbHeight = 16;
        l.trackLeft = 16;
        l.trackTop = 18;
        l.trackLength = static_cast<float>(95 + 27 * s);
        return l;
    case 4:
        l.width = 124;
        l.height = 42;
        l.thumbWidth = 15;
        l.thumbHeight = 22;
        l.trackLeft = 8;
        l.trackTop = 18;
        l.trackLength = 110;
        l.fillNormal = 141;
        l.fillGreyed = 273;
        l.fillDance = 277;
        l.readoutX = 64;
        l.readoutY = 2;
        l.readoutWidth = 3;
        return l;
    case 5:
        // The knob keeps the default track fields: trackLength stays 1 and no thumb size is set.
        l.orientation = SliderLayout::Orientation::Rotary;
        l.width = 127;
        l.height = 167;
        l.readoutX = 45;
        l.readoutY = 120;
        l.readoutWidth = 2;
        return l;
    case 6:
        l.width = 162;
        l.height = 28;
        l.thumbWidth = 15;
        l.thumbHeight = 22;
        l.trackLeft = 8;
        l.trackTop = 2;
        l.trackLength = 120;
        l.fillNormal = 221;
        l.fillGreyed = 221;
        l.fillDance = 221;
        l.readoutX = 140;
        l.readoutY = 6;
        l.readoutWidth = 2;
        return l;
    default: // 2, 3, 7
        // Forms 3 and 7 replace the row's size and readout width but keep its track and fills;
        // form 7 with HScrollSize 3 gets 174 by 25, its track at (7, 2) and its readout at (154,
        // 4), six characters wide.
        l.width = type == 3 ? 184 : type == 7 ? 174 : h.width;
        l.height = type == 3 || type == 7 ? 25 : h.height;
        l.thumbWidth = 15;
        l.thumbHeight = 22;
        l.trackLeft = h.left;
        l.trackTop = h.top;
        l.trackLength = 122;
        l.fillNormal = h.normal;
        l.fillGreyed = h.greyed;
        l.fillDance = h.dance;
        l.readoutX = h.readoutX;
        l.readoutY = h.readoutY;
        l.readoutWidth = type == 3 || type == 7 ? 6 : 3;
        return l;
    }
}

} // namespace orv
