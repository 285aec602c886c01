// The units of the formula functions' arguments and results, as `zelwork formula --list` shows
// them: lengths in millimetres, angles in degrees or radians as each function takes them (the
// cell formulas take degrees, arcCos and the involute functions radians).
#pragma once

#include <string>
#include <string_view>

#include "zelcore/zelcore.h"

namespace zel::cli {

// One line of the list: "Module.member(arg [unit], ...) -> unit". An argument without a unit is
// a count, a coefficient or a plain number; [text] is a text. A function not in the table is
// listed with its arguments alone.
std::string formulaSignature(const ZelEntryInfo& entry);

// Whether the table knows the function's units (every cell formula is in it).
bool formulaUnitsKnown(const ZelEntryInfo& entry);

}  // namespace zel::cli
