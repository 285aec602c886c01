// NcProgramWriter: a section's tooth laid once for one creation of the program.
//
// The main program writer lays a step's tooth after its collector (the step's path table, its
// geometry values, the back face's swapped signs) and hands the same blocks to the judgement of its
// moves (nc_section_moves) and to the section that writes their text: what is judged is what is
// written. The tooth is the writer's local for that one step of that one creation and is dropped
// with it: no later step or creation reads blocks laid from other inputs. A search of a refusal
// that tries another value of a cell lays the tooth again with it.
#pragma once

#include <cstdint>
#include <vector>

#include "nc/process_list.hpp"
#include "nc/tip_chamfer_section.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

struct LaidTooth {
    std::vector<ToothBlock> path;             // a path section's (axial, radial approach, ball deburring)
    std::vector<TipChamferBlock> tipChamfer;  // the tip chamfer's
};

// The tooth of step stepIndex with the writer's state as its collector left it, at the step's
// approach start position: the blocks of its path table by the section's shape (kinds 2 to 4).
LaidTooth layPathStep(int16_t stepIndex, const ProcessList& processList);
// The tip chamfer's (kind 5), for the point its collector read.
LaidTooth layTipChamferStep(int16_t stepIndex, const ProcessList& processList);

}  // namespace zel::nc::NcProgramWriter
