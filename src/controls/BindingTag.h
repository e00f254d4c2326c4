#pragma once

#include <string_view>

namespace orv {

// "Kind,Menu,Address" -> Menu * 256 + Address; -1 for anything that is not a binding tag and for an
// address outside the parameter table. Menu and Address accept decimal or "&H" hexadecimal.
int ParseBindingTag(std::string_view tag);

// True when the tag has three fields but its Menu or Address is not a number, or they name no
// parameter: a design error.
bool IsMalformedBindingTag(std::string_view tag);

} // namespace orv
