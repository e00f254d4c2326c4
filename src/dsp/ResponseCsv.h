#pragma once

#include <ostream>
#include <string>

namespace orv {

class ResponseModel;

// The shortest text that reads back as the same float.
std::string FloatText(float value);

// The curves as CSV: "x,hz,b<number>@<address>...,total", one row per grid point.
void WriteResponseCsv(const ResponseModel& response, std::ostream& out);

} // namespace orv
