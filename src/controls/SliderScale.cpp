/*
 * Maps a slider's integer position to the parameter's raw value and back, and to its readout, each
 * by value type. SliderValueFromPosition and SliderPositionFromValue undo each other per type,
 * SliderReadoutNumber gives the number shown, SliderReadout its text and SliderUnit its unit.
 * Unknown types give 0 as value or position but the plain position as readout.
 */
#include "SliderScale.h"

#include "ValueScales.h"

#include <charconv>

namespace orv {

float SliderValueFromPosition(int valueType, int p) {
    switch (valueType) {
    case 0: case 8: case 11: case 13: case 14: return static_cast<float>(p);
    case 1: case 4: case 5: case 7: return static_cast<float>(p + 1);
    // Types 2 and 12 run reversed: position 0 is value 400, position 400 is value 0.
    case 2: case 12: return static_cast<float>(400 - p);
    case 3: case 15: return static_cast<float>(p + 10);
    case 6: return static_cast<float>(p + 298);
    case 9: return static_cast<float>(p + 25);
    // Type 10 rises one per step up to position 99, then two per step: position 150 gives value
    // 200.
    case 10: return static_cast<float>(p < 100 ? p : 2 * p - 100);
    default: return 0.0f;
    }
}

double SliderPositionFromValue(int valueType, double v) {
    switch (valueType) {
    case 0: case 8: case 11: case 13: case 14: return v;
    case 1: case 4: case 5: case 7: return v - 1;
    case 2: case 12: return 400 - v;
    case 3: case 15: return v - 10;
    case 6: return v - 298;
    case 9: return v - 25;
    // Undoes the two-speed step of type 10: value 200 gives 100 + 100 / 2 = 150.
    case 10: return v < 100 ? v : 100 + RoundHalfEven(v - 100) / 2;
    default: return 0;
    }
}

std::string FrequencyText(float hz) {
    char buf[32];
    // std::to_chars without a format writes the shortest text that reads back as the same float,
    // so 1210.0f gives "1210".
    auto r = std::to_chars(buf, buf + sizeof buf, hz);
    return std::string(buf, r.ptr);
}

double SliderReadoutNumber(int valueType, int p) {
    switch (valueType) {
    case 1: return FrequencyAt(p + 1);
    // Position 400 reads 0.0 and position 233 reads −16.7, in tenths.
    case 2: return (p - 400) / 10.0;
    // Tenths from 1.0 up to position 89 (9.9), then whole numbers: position 90 reads 10.
    case 3: return p < 90 ? p / 10.0 + 1 : p - 80;
    case 4: return (p + 1) * 0.5;
    case 5: return (p + 1) * 10.0;
    case 6: return FrequencyAt(p + 298);
    case 7: return p + 1;
    case 8: return p - 50;
    case 9: return p + 25;
    case 10: return SliderValueFromPosition(10, p);
    case 11: return p / 10.0;
    case 12: return (p - 260) / 10.0;
    // Position 0 stands for off, which the text readout shows as "OFF".
    case 13: return p == 0 ? 0.0 : FrequencyAt(p);
    case 14: return p * 10.0;
    // Tenths relative to kGainZero, after the same offset of 10 as the value.
    case 15: return (p + 10 - kGainZero) / 10.0;
    default: return p;
    }
}

std::string_view SliderUnit(int valueType) {
    switch (valueType) {
    case 1: case 6: case 13: return "Hz";
    case 2: case 12: case 15: return "dB";
    case 3: return ":1";
    case 4: case 5: case 11: case 14: return "ms";
    case 10: return "%";
    default: return "";
    }
}

std::string SliderReadout(int valueType, int p) {
    switch (valueType) {
    case 1: return FrequencyText(FrequencyAt(p + 1));
    case 2: return FixedText((p - 400) / 10.0, 1);
    case 3: return p < 90 ? FixedText(p / 10.0 + 1, 1) : std::to_string(p - 80);
    case 4: return FixedText((p + 1) * 0.5, 1);
    case 5: return std::to_string((p + 1) * 10);
    case 6: return FrequencyText(FrequencyAt(p + 298));
    case 7: return std::to_string(p + 1);
    case 8: return std::to_string(p - 50);
    case 9: return std::to_string(p + 25);
    case 10: return std::to_string(static_cast<int>(SliderValueFromPosition(10, p))) + "%";
    case 11: return FixedText(p / 10.0, 1);
    case 12: return FixedText((p - 260) / 10.0, 1);
    case 13: return p == 0 ? std::string("OFF") : FrequencyText(FrequencyAt(p));
    case 14: return std::to_string(p * 10);
    case 15: return std::to_string(p + 10);
    default: return std::to_string(p);
    }
}

} // namespace orv
