// The tip-chamfer (semitopping) section of the main NC program: per tooth, the end mill goes to
// the chamfer point of the right flank and strokes it along the face width, then to the mirrored
// point of the left flank and strokes back; the X axis waits 2.5 mm outside the tooth tips
// between the strokes. The point is row 1 of the writer's path table (C, Y, X as a radius), the
// tool angle the writer's theta, both as the writer read them from wsSemitopCoordinates.
#pragma once

#include <cstdint>

#include "nc/main_program_writer.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// The radial clearance of the rapid X position outside the tooth tips.
inline constexpr double kTipChamferRapidClearance = 2.5;
// The lines of the section; one empty row follows them.
inline constexpr int16_t kTipChamferSectionLines = 33;

// The refusal of a setting without a Y axis (axis letter 2 "－"): its message and abortFlag -1.
// True when refused. The writer runs it before it reads the tip-chamfer point; the section runs it
// again as its first step.
bool refuseTipChamferWithoutYAxis(int16_t& abortFlag);

// Writes the section of step stepIndex (its row of the process list) below rowCounter, which it
// leaves on the empty row after the section. A setting without a Y axis (axis letter 2 "－") is
// refused before anything is read: its message, abortFlag -1, nothing written.
void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag);

}  // namespace zel::nc::NcProgramWriter
