// Entries of NcProgramWriter's tooth-path blocks and axial-approach section. They work on the
// writer's state (settings, geometry values, path table) as the main program leaves it; the
// section writes into wsMainNcProgram below the row counter it is given, returns the counter it
// leaves and sets the abort flag of NcProgramCheck when a block is refused.
#include "exports/entry.hpp"
#include "nc/nc_program_check.hpp"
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
