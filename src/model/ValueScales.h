#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orv {

// The device's fixed frequency and Q scales, and the gain code (250 = 0 dB, 0.1 dB a step).
inline constexpr int kFrequencyCount = 362;
inline constexpr int kQCount = 101;
inline constexpr int kGainZero = 250;
inline constexpr int kGainMin = 10;  // -24.0 dB
inline constexpr int kGainMax = 370; // +12.0 dB
inline constexpr int kAltQMax = 28;  // Q 2.00

const std::array<float, kFrequencyCount>& FrequencyTable();
const std::array<float, kQCount>& QTable();

// Lookups that never read past a table, whatever index came from a file or the device.
float FrequencyAt(int index);
float QAt(int index);
inline constexpr bool IsFrequencyIndex(int i) {
    return i >= 0 && i < kFrequencyCount;
}
inline constexpr bool IsQIndex(int i) {
    return i >= 0 && i < kQCount;
}

int FreqToIndex(float hz);
int QToIndex(float q);

// A gain code in dB.
inline constexpr double GainDb(int code) {
    return (code - kGainZero) / 10.0;
}
std::string GainText(int code);
// Returns false when the text is not a number; otherwise code holds the rounded gain code.
bool GainFromText(std::string_view text, int& code);
int GainFromText(std::string_view text); // an unreadable text reads as 0 dB
std::string QText(int index);

int ClampGain(int code);
int ClampQ(int index);
int ClampAltQ(int index);
int StepUp(int& index);
int StepDown(int& index);

// What kind of graph point a frequency is being limited for.
enum class FreqTarget {
    TypedValue,    // a value typed into a frequency slider
    EqPoint,       // an equaliser band on the graph
    HighPassPoint, // a high-pass point on the graph
    LowPassPoint,  // a low-pass point on the graph
};
int ClampFreqIndex(int index, FreqTarget target, int currentPage);

// Round to nearest with halves to even, as every float to integer conversion does.
int RoundHalfEven(double x);

// Text form of a float with a fixed number of decimals, "." whatever the locale.
std::string FixedText(double value, int decimals);
// A number's text with a true minus sign (U+2212) for a leading "-", as assistive technology shows
// and speaks it.
std::string WithMinusSign(std::string text);

// Reads a decimal number with "." as the point, whatever the locale. False on anything else.
bool ParseNumber(std::string_view text, double& value);

} // namespace orv
