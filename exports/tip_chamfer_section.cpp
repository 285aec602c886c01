// Entry of the tip-chamfer section of the main NC program (NcProgramWriter), for a row of the
// process list of NcProgramCheck; the row counter is the last row written so far, and the
// entry returns it as the section leaves it.
#include "exports/entry.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/tip_chamfer_section.hpp"

namespace writer = zel::nc::NcProgramWriter;
namespace check = zel::nc::NcProgramCheck;

ZEL_FUNCTION(NcProgramWriter, writeTipChamferSection, "stepIndex, rowCounter") {
    int16_t rowCounter = a.int16(1);
    auto& s = check::state();
    writer::writeTipChamferSection(a.int16(0), s.processList, rowCounter, s.abortFlag);
    return zel::core::Variant::integer(rowCounter);
}
