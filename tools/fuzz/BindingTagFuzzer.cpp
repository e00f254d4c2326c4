// libFuzzer target: ParseBindingTag. Whatever the tag, the result is -1 or an address inside the
// parameter table, and a malformed tag is one that does not bind.
#include "BindingTag.h"
#include "FuzzSupport.h"
#include "ParamAddr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const std::string_view tag(reinterpret_cast<const char*>(data), size);
    const int addr = ParseBindingTag(tag);
    if (addr != -1 && !IsValidAddr(addr)) fuzz::Broken("address " + std::to_string(addr) + " outside the table");
    if (IsMalformedBindingTag(tag) && addr != -1) fuzz::Broken("a malformed tag binds");
    return 0;
}
