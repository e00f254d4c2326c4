#pragma once

#include "RecordTable.h"

#include <string>
#include <string_view>

namespace orv {

// Readable forms of parameters, in the units a user thinks in.
std::string_view PageName(int page);         // "Music", "Mic1", ...
std::string_view SlotName(int slot);         // "singing", "dance", "reserved"
std::string_view KindName(int kind);         // "value", "band", "high-pass", "low-pass"
std::string_view BandTypeName(int bandType); // "PK", "LS", "HS"

// A frequency index as Hz: "25.3 Hz", "1000 Hz".
std::string FrequencyText(int index);

// True when the Kind 2/3 item at addr is a filter type whose corner frequency follows at addr + 1.
bool IsFilterTypeItem(const RecordTable& t, int addr);

// The value of one record in user units: a band as "PK 1000 Hz -3.0 dB Q 1.00" (a shelf shows its
// slope, a switched-off band starts with "off"), a filter frequency in Hz, a filter type by number.
std::string DescribeValue(const RecordTable& t, int slot, int addr);

// Text from an input as a message quotes it: cut after about 40 characters (at a character
// boundary), with the length of the whole, so that a huge token never fills the message.
std::string ShortQuote(std::string_view text);

} // namespace orv
