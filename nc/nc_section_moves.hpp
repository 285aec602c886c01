// The moves a tool-path section of the main NC program adds around its path rows, as the machine
// runs them, judged against the gear before the section is written.
//
// A section runs its path once per tooth: the blocks of path row 1 bring the tool from where the
// tooth before left it to the first path point (turning the rotary axis to the tooth at the
// approach start position; the radial approach brings X outside the gear, to the outside diameter
// and in to the point first), the first cutting row feeds Z down to the point, the cut follows the
// rows, and the tool leaves the last point (the radial approach's X line outside the gear) up to
// the approach start position; a path that joins two tables leaves the first the same way, moves
// to the second at that height and feeds down to it. Every such move is judged with the process's
// tool against the gear's solid (geometry::reach): where one of its ends stands over a path point
// (the point's C, X and Y as the program holds them) it may reach each feature, all along the
// move, as far as that point does (which the process's own calculation judged), the flank it
// machines reach::kChamferTolerance beyond; otherwise it touches nothing by more than
// reach::kUntouchedAllowance. The cuts between two path points are the process's own and are not
// judged again; nor is a rise straight up from a point at or above the end face, which reaches
// nothing deeper than the point (from a point at any depth for an end mill, which widens upward).
//
// A move that reaches too far is refused by the approach of the process's row (column P of
// wsMakeProgram) once every step it sets is judged (NcProgramCheck::holdApproachFrom) with the
// approaches from which every move of those steps clears the gear, judged as the program
// holds the approach (its macro's three decimals; the edge found by halving, core::lastHolding);
// where no approach does (the radial approach's X line outside the gear after the last point,
// which runs at the last point's depth), by the tool's cells of the process sheet; the radial
// approach's by the nose radius of the flank whose move it is with the largest ball with which
// every move clears (the table as it stands), else by that radius and the cells that place the
// move's path point together. The radial approach's path sets its depth in the transverse section
// through the ball's centre, where its flank is judged (reach::GearSolid::machinedFlankByCentre),
// as its calculation judges it.
// An approach typed outside what its cell holds (ProcessStep::approachOutside), or for the radial
// approach below its first path point's Z, is refused by its cell with the part of its domain from
// which every move clears (and, for the radial approach, at or above that Z), found from the
// domain's upper end down.
// The message and the stop line, and the whole run stops: nothing of the program is written.
//
// The frame is the coordinate table's as the program holds it with its offsets at 0: C in degrees
// (a tooth's own: the tooth's index angle taken off), the turned X and Y, Z; a back-face step as
// the face it machines (the swapped signs and the gear width of its words turn the table onto that
// face, with the same hand of helix). reach::MachinePosition x is the table's Y column (the turned
// X), its y the table's X column.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant.hpp"
#include "geometry/tip_chamfer_reach.hpp"
#include "geometry/tool_reach.hpp"
#include "nc/process_list.hpp"
#include "nc/laid_tooth.hpp"
#include "nc/tip_chamfer_section.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::SectionMoves {

namespace reach = geometry::reach;

// Where the section's tool stands before its first tooth is left by the processing-start
// sub-program on the machine's side and is not known here: the first tooth is judged as every
// later one, from where the tooth before it leaves the tool (NcProgramWriter::indexTurn).

// What a move does within a tooth (the tooth-path block's kind).
using MoveKind = NcProgramWriter::MoveKind;
using NcProgramWriter::ToothBlock;

// The first block of a tooth (not a cut) whose move reaches the gear beyond what it may, with the
// tool of each side; none where all clear. The blocks are the section's own
// (NcProgramWriter::layToothBlocks), whose text the section writes, with the positions the program
// writes (ToothBlock::point); what a move may reach over a path point is taken at the point as
// the block of its row holds it.
struct Fault {
    ToothBlock block;
    reach::MoveReach reach;
};
struct SideTools {
    reach::GearSolid left, right;  // the gear's solid with the machined flank on each side
    reach::Tool leftTool, rightTool;
    // Each tool is a body no narrower anywhere than below it along Z (an end mill's tip and cone,
    // upright or tilted no more than its flank angle): lowered along Z it takes in where it stood,
    // so a move along Z alone reaches nothing beyond what its lower end reaches.
    bool widensUpward = false;
};
// A move is judged up to its first position beyond what it may reach (reach::reachAlong's
// untilExcess): the fault's reach is what was taken up to there.
std::optional<Fault> firstFault(const std::vector<ToothBlock>& blocks, const SideTools& tools);
// How many times firstFault has judged a tooth's moves since the library was loaded: the measure of
// what a refusal's search for an edge costs.
int64_t toothJudgements();

// Where no approach clears a move of a step whose kind names no cells of its own (the ball
// deburring's, the axial approach's): the cells of the step's tool on its process sheet (`cells`,
// as many as the tool has: the nose radius of each flank the step machines, or the four cells of a
// cutter) refused together, with the move, and the whole run stops.
[[noreturn]] void refuseToolCells(std::string_view codeName, std::string_view label,
                                  const std::vector<std::string>& cells, MoveKind kind);

// The judgements of the sections, with the writer's state of step `stepIndex` (its path table, its
// geometry values and the signs as its section finds them): with the ball of its flanks' nose
// radius the radial approach's moves (wsChamferX; an approach below the Z of the first path point,
// which the section moves down to, is refused by its cell with the approaches from that point up
// from which every move clears) and the ball deburring's (wsChamferB).
// Each judges the step's laid tooth (NcProgramWriter::LaidTooth), the blocks its section writes.
void requireRadialApproachMovesClear(int16_t stepIndex, const ProcessList& processList,
                                     const NcProgramWriter::LaidTooth& tooth);
void requireBallDeburringMovesClear(int16_t stepIndex, const ProcessList& processList,
                                    const NcProgramWriter::LaidTooth& tooth);
// The axial approach's moves (the approach any number), with the end mill of wsChamferZ as it
// stands over the table's points at its column's tilt (paths::axis_app::cutterTool).
void requireAxialApproachMovesClear(int16_t stepIndex, const ProcessList& processList,
                                    const NcProgramWriter::LaidTooth& tooth);

// ---- the tip chamfer ----------------------------------------------------------------------------
// Its section does not run a path table through the block writer; its own typed blocks
// (NcProgramWriter::layTipChamferTooth, whose text the section writes) are judged: per tooth the
// end mill goes, at the rapid radius outside the tips and the approach start position, to the mirror of the
// coordinate row (C and Y negated: the space's right flank), feeds in along its axis (X), strokes
// along the gear's length to the stroke end, goes out along its axis, turns to the row's own point
// (the space's left flank) at the stroke end, feeds in and strokes back, goes out. The end mill's
// axis stands along the radius (the table's X), so a feed in or out along it reaches nothing the
// end mill does not reach where it stands lowest. The rotary terms that the machine's sub-programs
// set (the pre-calculation's, taken off every tooth's C, and the stroke's) are taken to make C follow
// the helix along Z with the row's C at the face (none on a spur gear), as the blocks' positions
// hold them. A stroke is judged as written, from its start to its end, C and Z straight between
// them: on a helical gear the end mill at every level it spans within the gear's length, on the
// section turned to that level (geometry::reach::tipChamferStrokeReach).
using NcProgramWriter::TipChamferBlock;
using NcProgramWriter::TipChamferHow;
struct TipChamferFault {
    TipChamferBlock move;
    reach::TipChamferReach reach;
};
// The tooth's blocks as one table of the judgement (geometry::reach::judgeTable), in the machine's
// order, each a move of its pass (part kRightPass or kLeftPass) whose row is the block's index in
// the tooth, held to reach::untouched() on what the chamfer does not machine: a rapid by a Judge of
// its flank's solid with the end mill (reaching anything by more than the untouched allowance is a
// fault); a feed or a stroke by a tip chamfer's judge of its flank (also past the chamfer's line,
// geometry::reach::TipChamferJudge): a feed in along the axis standing at its end, where it reaches
// deepest, a stroke from its start to its end (on a helical gear with the end mill's slices over its
// whole span, taken once for the table).
// What is sure to clear is not laid: a block that does not move the end mill, a rapid whose end mill
// stands beyond the tip circle at both ends (its lowest point there, every point of it is), a feed
// along the axis beyond a face (its stroke reaches at least as far), a feed out along the axis (it
// reaches nothing it did not where it started), the left pass's feed and stroke on a spur gear (the
// right pass's mirror image). The table's moves point to its judges: it is neither copied nor moved.
struct TipChamferTable {
    static constexpr int32_t kRightPass = 0;
    static constexpr int32_t kLeftPass = 1;
    std::optional<reach::Judge> rightRapids, leftRapids;
    std::optional<reach::TipChamferJudge> right, left;
    std::vector<reach::TableMove> moves;
    std::vector<const reach::TipChamferJudge*> chamferJudges;  // each move's, none for a rapid
    TipChamferTable() = default;
    TipChamferTable(const TipChamferTable&) = delete;
    TipChamferTable& operator=(const TipChamferTable&) = delete;
};
// Lays `blocks` into `table` (empty), with the gear's solid of each flank, the chamfer and the end
// mill `tool`, which outlives the table's judgement.
void layTipChamferTable(TipChamferTable& table, const std::vector<TipChamferBlock>& blocks,
                        const reach::GearSolid& right, const reach::GearSolid& left, const reach::TipChamfer& chamfer,
                        const reach::Tool& tool);
// The first block whose move reaches beyond what it may, by the table's one judgement (`how` as
// judgeTable's: Search for a search that asks only whether the tooth holds), with the chamfer's
// figures of its move: a rapid's reach on the feature it passes most, the untouched allowance and
// its excess.
std::optional<TipChamferFault> firstTipChamferFault(const std::vector<TipChamferBlock>& moves,
                                                    const reach::GearSolid& right, const reach::GearSolid& left,
                                                    const reach::TipChamfer& chamfer, const reach::Tool& tool,
                                                    reach::TableJudgement how = reach::TableJudgement::Whole);
// The semitopping's gear, chamfer and end mill as wsSemitopGeneration states them (column C, which
// its calculation reads): the gear/hob sheet's gear at the finished profile shift with the stock
// left on, with the width and the helix the program states (as the writer's settings hold them),
// the chamfer from the chamfer diameter at the chamfer involute's angle there.
struct TipChamferJob {
    reach::GearSolid right, left;
    reach::TipChamfer chamfer;
    reach::Tool tool;
};
TipChamferJob tipChamferJob();
// The tip chamfer's moves (the laid tooth's blocks, which its section writes) with the end mill of
// wsSemitopGeneration against the gear it chamfers. A move that an approach start position mends is refused by the approach with its edge; the end
// mill at its point, by the semitopping's cells that place it there, together.
void requireTipChamferMovesClear(int16_t stepIndex, const ProcessList& processList,
                                 const NcProgramWriter::LaidTooth& tooth);

}  // namespace zel::nc::SectionMoves
