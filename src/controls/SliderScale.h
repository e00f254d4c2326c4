#pragma once

#include <string>

namespace orv {

// How a slider's integer position maps to the parameter's raw value and to its readout, by ValueType.

// Raw value of position p (ValueType 16 and above give 0).
float SliderValueFromPosition(int valueType, int p);
// Unlimited, unrounded position of raw value v.
double SliderPositionFromValue(int valueType, double v);
// The readout text of position p. Frequencies never read past the frequency table.
std::string SliderReadout(int valueType, int p);
// Shortest text of a frequency table entry: "1000", "19.7".
std::string FrequencyText(float hz);

} // namespace orv
