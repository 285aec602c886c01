// The sections of the main NC program, one per process kind: what the writer collects before a
// section (the step's geometry), whether a back-face step is written with swapped axis signs,
// and the section writer. The table in program_sections.cpp is the one place where a section is
// plugged in; every process kind has its row.
#pragma once

#include <cstdint>

#include "nc/main_program_writer.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// What the writer collects for a step before its section is written.
enum class SectionInput {
    None,             // nothing (the position check reads the settings only)
    ProcessGeometry,  // the step's coordinate tables into pathTable and the geometry dictionary;
                      // a refusal stops the run; then loadGeometryDictionary
    TipChamferData,   // the tip-chamfer point into pathTable and B5 into writerTheta
};

using SectionCollector = void (*)(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag);
using SectionWriter = void (*)(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);

struct Section {
    ProcessKind kind;
    SectionInput input;
    SectionCollector collect;  // null for SectionInput::None
    bool swapsBackFaceSigns;   // invertAxisSigns before the section, restoreAxisSigns after
    SectionWriter write;
};

// The section of a process kind (every kind has one; a number outside the kinds is error 9).
const Section& sectionOf(ProcessKind kind);

// ---- the section writers ------------------------------------------------------------------------
// The position-check step (kind 1): ten lines below rowCounter, which then grows by 11.
void writePositionCheckSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter);
// The axial-approach step (kind 2, tooth_path_block.hpp): head, set-up, the tooth loop with one
// block per row of pathTable, the end of processing and one empty row. A refused block sets
// abortFlag to -1 and ends the section at once.
void writeAxialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);
// The radial-approach step (kind 3, flank_sections.cpp): the approach checked against the Z of
// the first path point (a shorter one: message, abortFlag -1, nothing written), then head,
// set-up, the tooth loop (X outside the gear at its start and end, the first path point in three
// blocks) and the end of processing; n + 25 lines and one empty row.
void writeRadialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                                int16_t& abortFlag);
// The ball-deburring step (kind 4, flank_sections.cpp): the radial approach's head, the axial
// approach's tooth loop with the step's code; n + 21 lines and one empty row. Both flank sections
// write a back-face step (codes 8 to 10) with the approach beyond the gear width, the rotary
// positions shifted by the angle difference of the opposite side and the tool angle negated.
void writeBallDeburringSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);

}  // namespace zel::nc::NcProgramWriter
