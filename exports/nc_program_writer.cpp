// Entries of NcProgramWriter: the NC settings, the back-face axis signs (for a row of the
// process list of NcProgramCheck), the geometry copies, the main program, and the formula
// function of the lead with hand.
#include "exports/entry.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/program_sections.hpp"

namespace writer = zel::nc::NcProgramWriter;
namespace check = zel::nc::NcProgramCheck;

ZEL_PROCEDURE(NcProgramWriter, readNcSettings, "") { writer::readNcSettings(); }
ZEL_PROCEDURE(NcProgramWriter, invertAxisSigns, "stepIndex") {
    writer::invertAxisSigns(a.int16(0), check::state().processList);
}
ZEL_PROCEDURE(NcProgramWriter, restoreAxisSigns, "stepIndex") {
    writer::restoreAxisSigns(a.int16(0), check::state().processList);
}
ZEL_PROCEDURE(NcProgramWriter, loadGeometryDictionary, "") { writer::loadGeometryDictionary(); }
ZEL_PROCEDURE(NcProgramWriter, writeMainNcProgram, "") {
    auto& s = check::state();
    writer::writeMainNcProgram(s.processList, s.abortFlag);
}
// The position-check section of step stepIndex below rowCounter; returns the row counter after it.
ZEL_FUNCTION(NcProgramWriter, writePositionCheckSection, "stepIndex, rowCounter") {
    zel::nc::NcProgramWriter::RowCounter row = a.int16(1);
    writer::writePositionCheckSection(a.int16(0), check::state().processList, row);
    return zel::core::Variant::integer(row);
}
ZEL_FORMULA(NcProgramWriter, leadWithHand, "a, b, beta, hand") {
    const auto hand = a.textView(3);
    const auto [mn, z, beta] = a.nums<3>();  // a and b: the normal module and the number of teeth
    return zel::nc::leadWithHand(mn, z, beta, hand);
}
