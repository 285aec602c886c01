// The sections of the main NC program, one writer per process kind, and what the writer collects
// before a section. The table of process kinds (process_kinds.hpp) names, for each kind, its
// collector and its section writer; the main program writer calls them through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "nc/main_program_writer.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// ---- what is collected before a section ---------------------------------------------------------
// The step's coordinate tables into pathTable and the geometry dictionary (NcProcessGeometry); a
// refusal sets abortFlag to -1, else the writer's geometry values are loaded from the dictionary.
void collectStepGeometry(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag);
// The tip-chamfer point into pathTable and B5 of its sheet into writerTheta; a setting without a
// Y axis is refused before anything is read.
void collectTipChamferPoint(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag);

// ---- the section writers ------------------------------------------------------------------------
// A path section (kinds 2 to 4) writes the tooth laid for it (laid_tooth.hpp), whose moves were
// judged; the form without a tooth lays it first (layPathStep).
struct LaidTooth;
// The position-check step (kind 1): ten lines below rowCounter, which then grows by 11.
void writePositionCheckSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter);
// The axial-approach step (kind 2, tooth_path_block.hpp): head, set-up, the tooth loop with one
// block per row of pathTable, the end of processing and one empty row. A refused block sets
// abortFlag to -1 and ends the section at once.
void writeAxialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);
void writeAxialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag, const LaidTooth& laid);
// The radial-approach step (kind 3, flank_sections.cpp): the approach checked against the Z of
// the first path point (a shorter one: message, abortFlag -1, nothing written), then head,
// set-up, the tooth loop (X outside the gear at its start and end, the first path point in three
// blocks) and the end of processing; n + 25 lines and one empty row.
void writeRadialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                                int16_t& abortFlag);
void writeRadialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                                int16_t& abortFlag, const LaidTooth& laid);
// The ball-deburring step (kind 4, flank_sections.cpp): the radial approach's head, the axial
// approach's tooth loop with the step's code; n + 21 lines and one empty row. Both flank sections
// write a back-face step (codes 8 to 10) with the approach beyond the gear width, the rotary
// positions shifted by the angle difference of the opposite side and the tool angle negated.
void writeBallDeburringSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);
void writeBallDeburringSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag, const LaidTooth& laid);
// The sign before the opposite side's angle (macro 16, 360 · gear width / lead, the lead as the
// program writes it, signed by the hand: LH +, RH −) in a back-face step's rotary positions, with
// the rotary sign as the step finds it (swapped): the one that turns the back face's table by the
// helix's turn over the gear's width (geometry::reach::twistPerDepth). The table runs on the back
// face turned over (its Y, Z and rotary signs swapped), where that turn is reversed: "-" for a
// rotary sign "＋", "+" for "－". Empty for a spur gear (lead 0) or a rotary sign neither.
std::string_view oppositeSideSign(double lead, AxisSign rotarySign);
// The tip-chamfer step (kind 5) is declared in tip_chamfer_section.hpp.

}  // namespace zel::nc::NcProgramWriter
