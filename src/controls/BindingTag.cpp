/*
 * Turns the text tags of controls into parameter addresses. A binding tag "Kind,Menu,Address"
 * becomes Menu * 256 + Address and a bare number becomes itself. Numbers are decimal through
 * ParseNumber, rounded with RoundHalfEven, or "&H" hexadecimal. Every result must pass
 * IsValidAddr, and -1 stands for anything refused.
 */
#include "BindingTag.h"

#include "ParamAddr.h"
#include "ValueScales.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace orv {
namespace {

// Only space characters are trimmed; tabs and other whitespace stay and make the number fail to
// parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A tag with n commas gives n + 1 fields, so "a,,b" gives three fields with an empty middle one.
std::vector<std::string_view> SplitCommas(std::string_view tag) {
    std::vector<std::string_view> fields;
    for (;;) {
        auto comma = tag.find(',');
        fields.push_back(tag.substr(0, comma));
        if (comma == std::string_view::npos) break;
        tag.remove_prefix(comma + 1);
    }
    return fields;
}

// Needs at least one character after "&H", so "&H" alone is not taken as hexadecimal.
bool StartsWithHex(std::string_view s) { return s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h'); }

bool ParseHex(std::string_view s, long long& out) {
    s.remove_prefix(2);
    // Hexadecimal digits only: a sign after "&H" is no number.
    if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s.front()))) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    // The whole rest must be hex digits. A value beyond long long makes from_chars fail, and the
    // tag is refused.
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool ParseInt32(std::string_view s, int& out) {
    s = Trim(s);
    long long v = 0;
    if (StartsWithHex(s)) {
        if (!ParseHex(s, v)) return false;
    } else {
        double d = 0;
        if (!ParseNumber(s, d)) return false;
        v = RoundHalfEven(d);
    }
    // Decimal and hexadecimal results alike must fit in 32 bits.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (StartsWithHex(s)) {
        long long v = 0;
        if (!ParseHex(s, v)) return false;
        out = static_cast<double>(v);
        return true;
    }
    return ParseNumber(s, out);
}

} // namespace

// The first field, Kind, is never read. "x,&HA,&H4" gives 10 * 256 + 4 = 2564, which is kept only
// if IsValidAddr accepts it.
int ParseBindingTag(std::string_view tag) {
    if (tag.empty()) return -1;
    auto fields = SplitCommas(tag);
    if (fields.size() != 3) return -1;
    int m = 0;
    double x = 0;
    if (!ParseInt32(fields[1], m) || !ParseDouble(fields[2], x)) return -1;
    // The sum is computed in double, so a large Menu cannot overflow an int before the range
    // check.
    const double addr = x + static_cast<double>(m) * 256.0;
    if (!std::isfinite(addr) || addr > INT32_MAX || addr < INT32_MIN) return -1;
    // An address outside the parameter table would send its control's handlers past the table's end.
    const int bound = RoundHalfEven(addr);
    return IsValidAddr(bound) ? bound : -1;
}

int TagAddress(std::string_view tag) {
    int addr = -1;
    // Any comma makes the tag something other than a bare number, even when the rest would parse.
    if (tag.find(',') != std::string_view::npos || !ParseInt32(tag, addr)) return -1;
    return IsValidAddr(addr) ? addr : -1;
}

bool IsMalformedBindingTag(std::string_view tag) {
    // Tags without exactly three fields are not binding tags at all, so only three-field tags that
    // ParseBindingTag refuses count as malformed.
    if (tag.empty()) return false;
    auto fields = SplitCommas(tag);
    return fields.size() == 3 && ParseBindingTag(tag) == -1;
}

} // namespace orv
