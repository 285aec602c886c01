// Values as zelwork shows them: in text as the workbook shows a cell (numbers with 15 significant
// digits), in JSON with their exact value; and values as the user types them.
#pragma once

#include <string>
#include <string_view>

#include "standin/standin.hpp"
#include "zelcore/host.hpp"
#include "zelcore/zelcore.h"

namespace zel::cli {

// A number as the workbook shows it: 15 significant digits ("0.1", "1.0471975511966",
// "1.23456789012346E+20"), no negative zero; "NaN", "Inf" and "-Inf" for what no cell holds.
std::string formatNumber(double x);
// A number in its shortest form that reads back as the same double (JSON output).
std::string exactNumber(double x);
// "#VALUE!", "#N/A" ... for a worksheet error code.
std::string errorName(int32_t code);

// A library value in text: numbers as the workbook shows them, texts as they are, Booleans
// "True" / "False", errors "#VALUE!" ..., the empty value as "", arrays row by row.
std::string formatValue(const ZelValue& v);
// A cell's value in text, the same way; a cell of a sheet by its address.
std::string cellText(const host::CellValue& c);
std::string cellText(const standin::Sheet& sheet, std::string_view a1);

// JSON: a text, a cell's value, a library value (numbers exact; errors as {"error":"#N/A"}).
std::string jsonString(const std::string& s);
std::string jsonValue(const host::CellValue& c);
std::string abiJson(const ZelValue& v);

// An argument typed on the command line or in a script: a number when it reads as one, '...
// forces text, "" is the empty value. A text's bytes live in `storage`.
ZelValue parseArgument(const std::string& text, std::string& storage);
// The same as a cell value; =TRUE and =FALSE are a truth value.
host::CellValue cellValue(const std::string& text);

}  // namespace zel::cli
