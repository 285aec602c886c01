// Dates and times of the host language: the clock (Now, to the whole second, with a seam for
// tests), CDate of a value and DateValue (the calendar day of a date).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/variant.hpp"

namespace zel::core {

// The current local date and time as a date serial, to the whole second: the serial of its
// date parts, so that it survives a round trip through the text "2024/05/01 13:45:10".
double now();
// Replaces the clock (tests); an empty function restores the system clock. The value the clock
// gives is cut to the whole second as now() does.
void setClock(std::function<double()> clock);

// A date text: "2024/5/1", "2024-05-01", each optionally followed by a blank and "13:45" or
// "13:45:10", or a time alone ("13:45:10", on day 0). Blanks around the text are allowed.
std::optional<double> parseDateText(std::string_view text);
// CDate: a date or number as its serial, Empty as 0 (1899/12/30 0:00:00), a date text as its
// serial; another text, an error value or an array is run-time error 13.
double toDateTime(const Variant& v);
// The calendar day of a date serial (the time of day dropped).
double dateOnly(double serial);

}  // namespace zel::core
