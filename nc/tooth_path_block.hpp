// NcProgramWriter: the tooth-path blocks of a tool-path step and the axial-approach section.
//
// writeToothPathBlock turns row j of pathTable (the step's process path) into one NC block: the X,
// Y, Z and C words of the point with the letters, signs and macro variables of the NC settings,
// written modally (only the words whose value changed since row j - 1, at micron resolution), a
// rapid Z retract when the tool leaves the cut and G01 with the feed when it enters the cut. The
// Z of a positioning row (no cutting depth) is never written. A Y value on a machine without a Y
// axis (Y letter "－") is refused: message, writerAbortFlag -1 and an empty block.
//
// Macro N is element N of the settings' macro variable names: 1 outside diameter, 3 axial
// approach start position, 4 gear width, 5 index angle, 7 tooth counter, 8 C rotation of the
// current tooth, 11 axial (kind 2) or radial offset, 12 rotational offset, 13 rotational chamfer
// size adjustment (with the side's sign), 14 radial offset (kinds 3, 4) or left axial chamfer
// shape adjustment (kind 2), 15 right axial chamfer shape adjustment, 20 + i the switch of step i.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/checked.hpp"
#include "core/variant.hpp"
#include "geometry/tool_reach.hpp"
#include "layout/selectors.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/nc_settings.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// A Y value at or below this counts as none on a machine without a Y axis.
inline constexpr double kNoYAxisTolerance = 0.00001;
// The change test of the blocks works in cells of a micron.
inline constexpr double kMicronsPerMillimetre = 1000000.0;
// The tool angle of the B word: one decimal.
inline constexpr int32_t kToolAngleDecimals = 1;

// The first-block modes of row 1: "0" (G00 to X, Y and C; also any other text), "0YC" (G00 to Y
// and C), "0X" (X to the outside-diameter variable on the point's side), "1X" (G01 to X with
// the feed).
enum class FirstBlockMode { Rapid, RapidYC, OutsideX, FeedX };
FirstBlockMode parseFirstBlockMode(std::string_view text);

// The blocks of path row 1 of a section: one rapid block (the axial approach, the ball
// deburring: their tooth from row 1), or the radial approach's first path point in three:
// Y and C, then X outside the gear, then the feed in X.
inline constexpr FirstBlockMode kRapidFirstPoint[] = {FirstBlockMode::Rapid};
inline constexpr FirstBlockMode kRadialFirstPoint[] = {FirstBlockMode::RapidYC, FirstBlockMode::OutsideX,
                                                       FirstBlockMode::FeedX};

// How far outside the gear's outside diameter writeAdjustRadialLine brings the X axis: this much
// on the radius, twice it on a diameter axis.
inline constexpr double kOutsideClearance = 5.0;

// True when a and b fall into the same micron cell (each times 10^6, the fraction dropped
// toward zero).
inline bool sameAtMicron(double a, double b) {
    return std::trunc(core::checked(a * kMicronsPerMillimetre)) == std::trunc(core::checked(b * kMicronsPerMillimetre));
}
bool sameAtMicron(const core::Variant& a, const core::Variant& b);

// ---- the blocks of a tooth ----------------------------------------------------------------------
// A section's tooth loop runs its moves as typed blocks: the words each block writes, where the tool
// stands before and after it, rapid or feed, and what it does within the tooth. The text of each
// block is formatted from it (blockText), and the judgement of the moves (nc_section_moves) reads
// the same blocks: what is judged is what the program writes.

// What a block does, in the machine's order within a tooth.
enum class MoveKind {
    ToothTurn,   // the turn to the tooth: the first block of path row 1 (and the radial approach's X line before it)
    FirstPoint,  // the other blocks of row 1 (the radial approach's X outside the gear and in)
    EnterCut,    // a cutting row after a positioning row: the feed down to its point
    Cut,         // between two cutting rows: the process's own cut
    LeaveCut,    // the retract to the approach start position after a cutting row (and after the last row)
    NextTable,   // a positioning row after a positioning row: to the next table at that height
    OutsideX,    // the radial approach's X line outside the gear after the last row
};

// The form of a block's X word: none, the row's point (with the kind's offset macro), the
// outside-diameter variable on the point's side ("0X"), or the X line outside the gear
// (writeAdjustRadialLine); of its Z word: none, the row's point, the approach start position.
enum class XWord : uint8_t { None, Point, OutsideDiameter, OutsideClearance };
enum class ZWord : uint8_t { None, Point, ApproachStart };

// One block of a tooth. The position is the coordinate table's frame as the program holds it with
// its offsets at 0 (geometry::reach::MachinePosition: C in the tooth's own degrees, x the table's
// Y column, y its X column, Z): a word written moves its axis to its value, every other axis stays.
// The row's point is held as the program writes it (writtenPosition: each word's number rounded to
// the digits of its text), so the positions are those the machine runs; the text formats the
// table's numbers (tablePoint) into those digits, and which words a block writes is decided on
// the table's values (the micron test).
struct ToothBlock {
    MoveKind kind = MoveKind::Cut;
    int32_t row = 1;                              // the path row that makes it (after the last row: the last)
    bool ofPathRow = true;                        // a path row's block (its Y checked against a machine without Y)
    geometry::reach::MachinePosition point;       // the row's point as the program writes it
    geometry::reach::MachinePosition tablePoint;  // the row's point as the table holds it
    std::optional<layout::Side> side;             // the row's side
    bool cuttingRow = false;                      // the row is a cutting row (its point one the process machines)
    bool writesMotion = false;                    // a G code written ("G00" or "G01"; else modal)
    bool rapid = true;                            // the motion as the machine runs it
    XWord x = XWord::None;
    bool y = false;
    ZWord z = ZWord::None;
    bool c = false;
    geometry::reach::MachinePosition from, to;
};

// How a section runs its tooth: the blocks of path row 1, and whether the X axis goes to its line
// outside the gear before the tooth's sequence call and again after the last row (the radial
// approach).
struct ToothShape {
    std::span<const FirstBlockMode> firstRow;
    bool outsideXAround = false;
};
// The teeth of the sections: the axial approach's and the ball deburring's (row 1 one rapid block),
// the radial approach's (row 1 in three blocks, the X line outside the gear around the path).
inline constexpr ToothShape kRapidTooth{kRapidFirstPoint, false};
inline constexpr ToothShape kRadialTooth{kRadialFirstPoint, true};
// Where the positions stand: the approach start position as the table's Z, and the rotary turn
// from one tooth to the next in the table's degrees.
struct ToothPlace {
    double approach = 0;
    double indexTurn = 0;
};

// Where the tooth-sequence sub-program leaves the tool between teeth is on the machine's side and
// not known here: it is taken to turn the teeth in order, this many index angles (360 / teeth)
// from one to the next, in the direction of the rotary sign.
inline constexpr int32_t kIndexAnglesPerTooth = 1;
// The rotary turn from one tooth to the next in the table's degrees, with the settings as they
// stand.
double indexTurn();
// The turn per millimetre into the gear of its sections, by the lead the program writes (its sign
// the hand): the one turn of the helix every section's positions and judgement take.
double helixTwist();
// The place of a step's tooth for an approach start position as typed (the table's Z; the program
// holds it with three decimals).
ToothPlace toothPlace(double approach);
// The position a block's words put the axes to for a point of the table: each axis's number as
// its word writes it (the settings' signs, X doubled on a diameter axis, three decimals), turned
// back into the table's frame. An axis whose sign is neither "＋" nor "－" (its word writes 0
// whatever the point) keeps the table's value.
geometry::reach::MachinePosition writtenPosition(const geometry::reach::MachinePosition& point);

// The block of row j of `path` alone (row 1 by `mode`), its words as the block writer writes them;
// its positions are left at 0.
ToothBlock toothPathBlock(const core::VariantArray& path, int32_t j, FirstBlockMode mode, int16_t kind,
                          int16_t stepCode);
// The blocks of one tooth's loop body over the rows of `path`, in the machine's order: the X line
// outside the gear (shape.outsideXAround), path row 1's blocks by shape.firstRow, one block a row
// from row 2, the X line again, the retract to the approach start position. The first block starts
// where the tooth before left the tool (the same blocks, turned back by place.indexTurn). A path without
// rows lays the X lines and the retract alone.
std::vector<ToothBlock> layToothBlocks(const core::VariantArray& path, const ToothShape& shape, const ToothPlace& place,
                                       int16_t kind, int16_t stepCode);
// The text of a block with the settings as they stand; `feed` in mm/min, `kind` and `stepCode` as
// for writeToothPathBlock. A path row's Y on a machine without a Y axis is refused (message,
// writerAbortFlag -1, an empty text).
std::string blockText(const ToothBlock& block, double feed, int16_t kind, int16_t stepCode);

// The block of row j (1 to the last row of pathTable) of the step; `feed` in mm/min, `kind` the
// process kind, whose row of the table of process kinds gives the words (`PathWords`: the axial
// approach's shape adjustment, or the radial and axial offsets of kinds 3 and 4), `stepCode` the
// step code (read for the offsets), `mode` the first-block mode (read for j = 1).
std::string writeToothPathBlock(int16_t j, double feed, int16_t kind, int16_t stepCode, FirstBlockMode mode);
// "G00" + X word of minR (doubled for diameter values) + "(ADJUST X VALUE)".
std::string writeAdjustXLine();
// "G00" + X word of the outside diameter plus 10 mm (5 mm on the radius) + "(ADJUST X VALUE)".
std::string writeAdjustRadialLine();

// Where the line and the block outside the gear put the X axis, as the coordinate table's X (a
// radius with the table's sign) with the settings as they stand; none where the line moves no X
// axis (an X sign that is neither "＋" nor "－").
// writeAdjustRadialLine: the outside radius plus kOutsideClearance, on the positive side.
std::optional<double> adjustRadialX();
// The first block of mode "0X" for a point at table X `x`: the outside-diameter variable on the
// point's side (on a radius axis the variable's diameter stands as the radius).
double outsideX(double x);

// writeAxialApproachSection (declared in program_sections.hpp) writes the section of an axial
// step into column B of wsMainNcProgram below rowCounter: head, set-up, the tooth loop with one
// block per path row, the end of processing and one empty row; rowCounter ends on that empty row.
// A refused block sets abortFlag to -1 and ends the section at once (rowCounter then stands
// after the loop head).

// The text of `blocks`, each as the next line of `out` (the body of a section's tooth loop). False
// when a block was refused (writerAbortFlag -1): the section then stops at once, its part
// unfinished, and sets its own abort flag.
bool writeToothBlocks(ProgramLines& out, std::span<const ToothBlock> blocks, double feed, int16_t kind,
                      int16_t stepCode);
// The end of a section's tooth loop after its return line: back to the loop's start (GOTO n1), the
// loop's exit (N n2), the end of processing, the optional stop and the section's empty row.
void writeToothLoopEnd(ProgramLines& out, const std::string& n);

}  // namespace zel::nc::NcProgramWriter
