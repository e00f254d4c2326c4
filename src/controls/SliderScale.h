#pragma once

#include <string>
#include <string_view>

namespace orv {

// How a slider's integer position maps to the parameter's raw value and to its readout, by ValueType.

// Raw value of position p (ValueType 16 and above give 0).
float SliderValueFromPosition(int valueType, int p);
// Unlimited, unrounded position of raw value v.
double SliderPositionFromValue(int valueType, double v);
// The readout text of position p. Frequencies never read past the frequency table.
std::string SliderReadout(int valueType, int p);
// The number the readout of position p shows, in the readout's unit (an "OFF" frequency reads 0).
// ValueType 15 reads in dB: the equaliser fader shows the gain of its code.
double SliderReadoutNumber(int valueType, int p);
// The unit the readout of a ValueType is in: "Hz", "dB", "ms", "%", ":1" (a ratio), or "" for a
// plain number. The readout itself carries only "%".
std::string_view SliderUnit(int valueType);
// Shortest text of a frequency table entry: "1000", "19.7".
std::string FrequencyText(float hz);

} // namespace orv
