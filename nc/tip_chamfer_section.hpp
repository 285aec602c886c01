// The tip-chamfer (semitopping) section of the main NC program: per tooth, the end mill goes to
// the chamfer point of the right flank and strokes it along the face width, then to the mirrored
// point of the left flank and strokes back; the X axis waits 2.5 mm outside the tooth tips
// between the strokes. The point is row 1 of the writer's path table (C, Y, X as a radius), the
// tool angle the writer's theta, both as the writer read them from wsSemitopCoordinates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/tool_reach.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/process_list.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

// The radial clearance of the rapid X position outside the tooth tips.
inline constexpr double kTipChamferRapidClearance = 2.5;
// The lines of the section; one empty row follows them.
inline constexpr int16_t kTipChamferSectionLines = 33;

// The refusal of a setting without a Y axis (axis letter 2 "－"): its message and abortFlag -1.
// True when refused. The writer runs it before it reads the tip-chamfer point; the section runs it
// again as its first step.
bool refuseTipChamferWithoutYAxis(int16_t& abortFlag);

// ---- the blocks of a tooth ----------------------------------------------------------------------
// The tooth loop's moves as typed blocks: the words each writes, rapid or feed, which pass it
// belongs to and how it moves the end mill, and where it stands before and after in the
// coordinate table's frame (C the tooth's own degrees, x the table's Y, y its X, Z). The section
// writes their text (tipChamferBlockText); the judgement of its moves (nc_section_moves) reads the
// same blocks. The right pass runs on the row's mirror (C and Y negated: the space's right flank),
// the left on the row's own point. The rotary terms that the machine's sub-programs set (the
// pre-calculation's, taken off every tooth's C, and the stroke's, added where a C word stands at
// the stroke end) are taken to make C follow the helix along Z with the row's C at the face: a C
// word at a level puts C at the point's C turned back by the helix's twist down to that level.
enum class TipChamferHow : uint8_t { Rapid, InAlongAxis, Stroke, OutAlongAxis };
enum class TipChamferLevel : uint8_t { None, Approach, StrokeEnd };
struct TipChamferBlock {
    MoveKind kind = MoveKind::Cut;
    bool left = false;  // the left pass (the row's own point); else the right (its mirror)
    TipChamferHow how = TipChamferHow::Rapid;
    bool writesMotion = false;                        // a G code written ("G00" or "G01"; else modal)
    bool rapid = true;                                // the motion as the machine runs it
    TipChamferLevel z = TipChamferLevel::None;        // the Z word: the approach start or the stroke end
    bool rapidX = false;                              // X to the rapid radius
    bool pointX = false;                              // X to the point, with the pass's radial offset
    bool c = false, y = false;                        // the pass's C and Y
    TipChamferLevel cAt = TipChamferLevel::Approach;  // the level whose rotary term the C word holds
    geometry::reach::MachinePosition from, to;
};
// Where the positions stand, in the table's frame.
struct TipChamferPlace {
    double approach = 0, strokeEnd = 0;  // Z
    double rapidX = 0;                   // the table's X of the rapid radius
    double indexTurn = 0;                // the rotary turn from one tooth to the next, degrees
    double twistPerDepth = 0;            // the helix's turn, radians per mm into the gear
};
// The blocks of one tooth for the row's `point` (its C, the table's Y as x, X as y), in the
// machine's order: to the approach start position and the rapid radius, to the mirror, in, the
// stroke to the stroke end, out; to the row's point, in, the stroke back, out. The first starts where
// the last leaves the end mill, a tooth back.
std::vector<TipChamferBlock> layTipChamferTooth(const geometry::reach::MachinePosition& point,
                                                const TipChamferPlace& place);
// The place of the section's tooth for an approach start position as typed, with the settings as
// they stand: each level, the rapid radius and the turns as the program writes them.
TipChamferPlace tipChamferPlace(double approach);
// The point of the section (row 1 of pathTable: its C, the table's Y as x, X as y) as the program
// writes it (writtenPosition).
geometry::reach::MachinePosition tipChamferPoint();

// Writes the section of step stepIndex (its row of the process list) below rowCounter, which it
// leaves on the empty row after the section, with the tooth laid for it (laid_tooth.hpp; the form
// without lays it). A setting without a Y axis (axis letter 2 "－") is refused before anything is
// read: its message, abortFlag -1, nothing written.
struct LaidTooth;
void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag);
void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag, const LaidTooth& laid);

}  // namespace zel::nc::NcProgramWriter
