/*
 * Converts between the device's index and code scales and the numbers and text the editor shows.
 * The frequency and Q tables are parsed once from comma lists and read with clamped indices.
 * FreqToIndex and QToIndex map a value back to the first entry not below it. Gain codes go to and
 * from decibel text through locale-independent formatting and parsing. ClampFreqIndex limits a
 * frequency index by the kind of graph point and by the page being edited.
 */
#include "ValueScales.h"

#include "ParamAddr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orv {
namespace {

// The device reads frequency indices with exactly this table; the values are not recomputed.
// clang-format off
constexpr std::string_view kFrequencyList =
    "17,19.7,20.1,20.5,20.9,21.3,21.7,22.1,22.5,23.0,23.4,23.9,24.3,24.8,25.3,25.8,26.3,26.8,27.3,27.8,28.4,"
    "28.9,29.5,30.1,30.7,31.3,31.9,32.5,33.1,33.8,34.4,35.1,35.8,36.5,37.2,37.9,38.6,39.4,40.1,40.9,41.7,42.5,"
    "43.4,44.2,45.1,45.9,46.8,47.7,48.7,49.6,50.6,51.6,52.6,53.6,54.6,55.7,56.8,57.9,59.0,60.1,61.3,62.5,63.7,"
    "65.0,66.2,67.5,68.8,70.2,71.5,72.9,74.3,75.8,77.2,78.7,80.3,81.8,83.4,85.0,86.7,88.4,90.1,91.9,94,95,97,"
    "99,101,103,105,107,109,111,114,116,118,120,123,125,127,130,132,135,138,140,143,146,149,152,154,157,161,"
    "164,167,170,173,177,180,184,187,191,195,198,202,206,210,214,218,223,227,231,236,241,245,250,255,260,265,"
    "270,275,281,286,292,297,303,309,315,321,327,334,340,347,354,360,367,375,382,389,397,405,412,420,429,437,"
    "445,454,463,472,481,490,500,510,520,530,540,551,561,572,583,595,606,618,630,642,655,667,680,694,707,721,"
    "735,749,764,779,794,809,825,841,857,874,891,908,926,944,962,981,1000,1020,1040,1060,1080,1100,1120,1140,"
    "1170,1190,1210,1240,1260,1280,1310,1330,1360,1390,1410,1440,1470,1500,1530,1560,1590,1620,1650,1680,1710,"
    "1750,1780,1820,1850,1890,1920,1960,2000,2040,2080,2120,2160,2200,2240,2290,2330,2380,2420,2470,2520,2570,"
    "2620,2670,2720,2770,2830,2880,2940,3000,3050,3110,3170,3240,3300,3360,3430,3500,3560,3630,3700,3780,3850,"
    "3920,4000,4080,4160,4240,4320,4400,4490,4580,4670,4760,4850,4940,5040,5140,5240,5340,5440,5550,5660,5770,"
    "5880,5990,6110,6230,6350,6470,6600,6730,6860,6990,7130,7270,7410,7550,7700,7850,8000,8160,8310,8480,8640,"
    "8810,8980,9150,9330,9510,9700,9890,10100,10300,10500,10700,10900,11100,11300,11500,11800,12000,12200,"
    "12500,12700,12900,13200,13500,13700,14000,14300,14500,14800,15100,15400,15700,16000,16300,16600,17000,"
    "17300,17600,18000,18300,18700,19000,19400,19800,20200";

constexpr std::string_view kQList =
    "40,42,45,47,50,53,56,59,63,67,71,75,79,84,89,94,100,106,112,119,126,130,140,150,160,170,180,190,200,210,"
    "220,240,250,270,280,300,320,340,360,380,400,420,450,480,500,530,570,600,630,670,710,760,800,850,900,950,"
    "1010,1070,1130,1200,1270,1350,1400,1500,1600,1700,1800,1900,2000,2100,2300,2400,2500,2700,2900,3000,3200,"
    "3400,3600,3800,4000,4300,4500,4800,5100,5400,5700,6000,6400,6800,7200,7600,8100,8500,9100,9600,10200,"
    "10800,11400,12100,12800";
// clang-format on

template <std::size_t N> std::array<float, N> SplitList(std::string_view list, float divisor) {
    // Zero-initialised, so any entries past the end of the list stay 0.
    std::array<float, N> out{};
    std::size_t i = 0;
    while (!list.empty() && i < N) {
        auto comma = list.find(',');
        auto piece = list.substr(0, comma);
        float v = 0;
        // A piece that fails to parse leaves v at 0, and no error is reported.
        std::from_chars(piece.data(), piece.data() + piece.size(), v);
        out[i++] = v / divisor;
        // The last piece has no comma; npos then empties the list and ends the loop.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

} // namespace

const std::array<float, kFrequencyCount>& FrequencyTable() {
    // A function-local static builds each table once, on first use, with thread-safe
    // initialisation.
    static const auto table = SplitList<kFrequencyCount>(kFrequencyList, 1.0f);
    return table;
}

const std::array<float, kQCount>& QTable() {
    // Q is stored in hundredths: "40" gives 0.40, and "200", entry 28, gives 2.00.
    static const auto table = SplitList<kQCount>(kQList, 100.0f);
    return table;
}

float FrequencyAt(int index) {
    // An out-of-range index reads the nearest end of the table, e.g. -5 reads entry 0.
    return FrequencyTable()[std::clamp(index, 0, kFrequencyCount - 1)];
}
float QAt(int index) {
    return QTable()[std::clamp(index, 0, kQCount - 1)];
}

int FreqToIndex(float hz) {
    const auto& t = FrequencyTable();
    // A linear search for the first entry at or above hz. For example, 19.7 gives index 1, 10.0
    // gives index 0, and anything above the last entry gives the last index.
    for (int i = 0; i < kFrequencyCount; ++i)
        if (hz <= t[i]) return i;
    return kFrequencyCount - 1;
}

int QToIndex(float q) {
    const auto& t = QTable();
    for (int i = 0; i < kQCount; ++i)
        if (q <= t[i]) return i;
    return kQCount - 1;
}

int RoundHalfEven(double x) {
    // Example: 262.5 gives 262 and 263.5 gives 264.
    double r = std::nearbyint(x); // the default rounding mode rounds halves to even
    // Values past the int range saturate instead of overflowing the cast.
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

std::string FixedText(double value, int decimals) {
    // Room for the longest double in fixed form: 309 digits, a sign, a point and the decimals.
    decimals = std::clamp(decimals, 0, 40);
    // The clamp keeps the digits within this buffer; to_chars fails only when the text does not
    // fit, and that case returns "?".
    char buf[360];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc{}) return "?";
    // Rounded values are covered too: -0.001 with 2 decimals formats as "-0.00", and the check
    // below turns it into "0.00".
    std::string s(buf, r.ptr);
    // "-0.0" reads as 0.0
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string WithMinusSign(std::string text) {
    // The sign is one byte and U+2212 is three bytes in UTF-8, so the text grows by two bytes.
    if (!text.empty() && text.front() == '-') text.replace(0, 1, "\u2212");
    return text;
}

bool ParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    // from_chars refuses a leading '+', so one is dropped here; "++1" still fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole trimmed text must be consumed. A value out of range, such as "1e400", fails
    // through ec. "inf" and "nan", which from_chars accepts, are refused.
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && std::isfinite(value);
}

std::string GainText(int code) {
    return FixedText(GainDb(code), 1);
}

bool GainFromText(std::string_view text, int& code) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    // The product is computed in float and is not clamped here. Example: "-3.5" gives -35 + 250 =
    // 215, and "1.25" gives 262.5, which rounds to 262.
    float x = static_cast<float>(v);
    code = RoundHalfEven(x * 10.0f + 250.0f);
    return true;
}

int GainFromText(std::string_view text) {
    // Starting from kGainZero means a text that fails to parse gives 0 dB.
    int code = kGainZero;
    GainFromText(text, code);
    return code;
}

std::string QText(int index) {
    return FixedText(QAt(index), 2);
}

int ClampGain(int code) {
    return std::clamp(code, kGainMin, kGainMax);
}
int ClampQ(int index) {
    return std::clamp(index, 0, kQCount - 1);
}
int ClampAltQ(int index) {
    return std::clamp(index, 0, kAltQMax);
}

int StepUp(int& index) {
    // Stops at the last Q index instead of wrapping.
    index = std::min(index + 1, kQCount - 1);
    return index;
}

int StepDown(int& index) {
    if (index > 0) --index;
    return index;
}

int ClampFreqIndex(int index, FreqTarget target, int currentPage) {
    // By default the range runs from the 19.7 entry to the 20200 entry.
    int lo = FreqToIndex(19.7f);
    int hi = FreqToIndex(20200.0f);
    switch (target) {
    case FreqTarget::TypedValue:
    case FreqTarget::EqPoint:
        break;
    case FreqTarget::HighPassPoint:
        hi = FreqToIndex(303.0f);
        // A high-pass point stops at the 303 entry. On the Effect page it cannot go below 19.7; on
        // other pages 10.0 maps to index 0, the first entry.
        lo = currentPage == Effect ? FreqToIndex(19.7f) : FreqToIndex(10.0f);
        break;
    case FreqTarget::LowPassPoint:
        // A low-pass point on SubOut is capped at 303; on Mic1, Mic2 and Effect it cannot go below
        // 6110; other pages keep the default range.
        if (currentPage == SubOut) {
            hi = FreqToIndex(303.0f);
        } else if (currentPage == Mic1 || currentPage == Mic2 || currentPage == Effect) {
            lo = FreqToIndex(6110.0f);
        }
        break;
    }
    if (index < lo) return lo;
    if (index > hi) return hi;
    return index;
}

} // namespace orv
