// Entries of NcProgramWriter's tooth-path blocks and of its axial-approach, radial-approach and
// ball-deburring sections. They work on the
// writer's state (settings, geometry values, path table) as the main program leaves it; the
// sections write into wsMainNcProgram below the row counter they are given, return the counter
// they leave and set the abort flag of NcProgramCheck when they refuse.
#include "exports/entry.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"

namespace writer = zel::nc::NcProgramWriter;
namespace check = zel::nc::NcProgramCheck;
using zel::core::Variant;

ZEL_FUNCTION(NcProgramWriter, writeToothPathBlock, "j, feed, kind, stepCode, mode") {
    return writer::writeToothPathBlock(a.int16(0), a.num(1), a.int16(2), a.int16(3),
                                       writer::parseFirstBlockMode(a.text(4)));
}
ZEL_FUNCTION(NcProgramWriter, sameAtMicron, "a, b") {
    return Variant::boolean(writer::sameAtMicron(a.num(0), a.num(1)));
}
ZEL_FUNCTION(NcProgramWriter, writeAdjustXLine, "") { return writer::writeAdjustXLine(); }
ZEL_FUNCTION(NcProgramWriter, writeAdjustRadialLine, "") { return writer::writeAdjustRadialLine(); }
ZEL_FUNCTION(NcProgramWriter, writeAxialApproachSection, "stepIndex, rowCounter") {
    int16_t rowCounter = a.int16(1);
    writer::writeAxialApproachSection(a.int16(0), check::state().processList, rowCounter, check::state().abortFlag);
    return Variant::integer(rowCounter);
}
ZEL_FUNCTION(NcProgramWriter, writeRadialApproachSection, "stepIndex, rowCounter") {
    int16_t rowCounter = a.int16(1);
    writer::writeRadialApproachSection(a.int16(0), check::state().processList, rowCounter, check::state().abortFlag);
    return Variant::integer(rowCounter);
}
ZEL_FUNCTION(NcProgramWriter, writeBallDeburringSection, "stepIndex, rowCounter") {
    int16_t rowCounter = a.int16(1);
    writer::writeBallDeburringSection(a.int16(0), check::state().processList, rowCounter, check::state().abortFlag);
    return Variant::integer(rowCounter);
}
