#pragma once

namespace orv {

// The geometry of one slider form: surface size, thumb, travel, pictures and readout placement.
struct SliderLayout {
    enum class Orientation { Vertical, Horizontal, Rotary };
    Orientation orientation = Orientation::Horizontal;
    int width = 0;
    int height = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    float trackLeft = 0;
    float trackTop = 0;
    float trackLength = 1;
    // Horizontal fills: normal, greyed, dance.
    int fillNormal = 0;
    int fillGreyed = 0;
    int fillDance = 0;
    // Readout position (x, y) and width in characters.
    float readoutX = 0;
    float readoutY = 0;
    int readoutWidth = 0;
};

// Layout of form `scrollBarType` (0..8; others read as 2) with the given HScrollSize and EQNormalStyle.
SliderLayout ComputeSliderLayout(int scrollBarType, int hScrollSize, int eqNormalStyle);

} // namespace orv
