#pragma once

#include <string_view>

namespace orv {

// "Kind,Menu,Address" -> Menu * 256 + Address; -1 for anything that is not a binding tag and for an
// address outside the parameter table. Menu and Address accept decimal or "&H" hexadecimal.
int ParseBindingTag(std::string_view tag);

// The address a bare number tag denotes ("&HA04" -> 2564, "2564" -> 2564), or -1 for any other tag
// (a binding tag included) and for a number outside the parameter table. A window whose controls
// carry bare numbers turns them into addresses with this whenever it needs one.
int TagAddress(std::string_view tag);

// True when the tag has three fields but its Menu or Address is not a number, or they name no
// parameter: a design error.
bool IsMalformedBindingTag(std::string_view tag);

} // namespace orv
