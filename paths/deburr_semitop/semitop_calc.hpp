// SemiTopCalc: the semitopping, the chamfer on the tooth tips that a hob with a tip chamfer would
// generate, machined with an end mill. Inputs on wsSemitopGeneration (one input column) and the
// gear and hob of wsHobGeneration; results on wsSemitopCoordinates (the coordinate row the NC
// program reads) and wsSemitopPlotData (the plot table of the sheets' charts); done mark H13 of
// wsMakeProgram.
//
// calcSemiTop reads and checks every input before it unprotects its sheets, computes, then
// writes: a refused input shows its message box and stops the run (a cell outside its domain, or
// outside what the gear or the end mill's other cells leave it, or one of the chamfer's checks that
// keep their own words), and leaves the previous row,
// plot table and done mark in place, with the three sheets protected and screen updating and
// events on. A run-time error of the computation stops the whole run: the sheets then stay
// unprotected and screen updating and events off, as every stop leaves them.
//
// Every procedure also has its exported entry; called alone, the reading, geometry and writing
// steps work on the module state that the earlier steps left (an object not built yet is run-time
// error 91), and the writing step expects both result sheets unprotected.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/hob_data.hpp"
#include "geometry/tip_chamfer_reach.hpp"
#include "geometry/tool_end_mill.hpp"
#include "geometry/tool_reach.hpp"
#include "geometry/tool_shape.hpp"
#include "host/input_cells.hpp"
#include "layout/semitop_generation.hpp"

namespace zel::paths::SemiTopCalc {

// ---- pipeline and process frame ---------------------------------------------------------------
// The sheet button passes 3, 2, 2 and 0: inputs from column C, plot table from column B,
// coordinate row from column B, no rotation. The mirror row is formed for the rotation angles 0
// and 90 only.
void calcSemiTop(int16_t inputColumn, int16_t plotColumn, int16_t coordColumn, int16_t rotationAngle);
// The gear at cutting state, the hob, the end mill and the semitopping values of the column, its
// cells read top down; then the finished gear and the gear with the stock left on checked against
// the gear/hob sheet (refused by C14, C15 or both) and the end mill's eight cells against each
// other (each check refused by the cell that mends it, the others it involves named in its cause),
// the end mill built.
void readSemiTopInput(int16_t inputColumn);
// The gear the semitopping chamfers: the gear/hob sheet's gear at the finished normal profile shift
// `finishedShift` (row 14) with `stock` (row 15) left on each flank, its cutting state.
geometry::GearData cuttingStateGear(const geometry::GearData& sheetGear, double finishedShift, double stock);
// "済" into H13 of wsMakeProgram (unprotect, write, protect); screen updating and events as they are.
void markDone();
// H13 emptied with screen updating and events off; both on afterwards.
void clearDoneMark();
// wsSemitopGeneration, wsSemitopPlotData, wsSemitopCoordinates, in this order.
void unprotectSemiTopSheets();
void protectSemiTopSheets();

// ---- cutters ------------------------------------------------------------------------------------
// The end mill of eight numbers (R nose radius, D tip diameter, theta taper angle, Lf flute
// length, Lt tool length, alpha shoulder angle, Ds shank diameter, Dh holder diameter), as its
// exported entry passes them. Every check refuses, the taper-end check included: a message, the
// abort flag -1 and the previous cutter kept. The calculation checks the sheet's cells instead
// (readSemiTopInput), naming them.
void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh);
// A disk cutter (kind "disk") as semitopTool: tip radius, tip width (0 = full round), flank angle,
// flank height, first back diameter, outside diameter, back angle, back offset, second back
// diameter. No checks; a back angle of 0 is run-time error 11.
void buildDiskTool(double R, double w, double flankAngle, double h, double D1, double D, double backAngle,
                   double backOffset, double D2);
// A disk-hob cutter (kind "disk_hob") as semitopTool: tip radius, tip width, flank angle, flank
// height, back diameter, outside diameter. No checks.
void buildDiskHobTool(double R, double w, double flankAngle, double h, double D1, double D);

// ---- geometry -----------------------------------------------------------------------------------
// The checks of the chamfer against the gear and the end mill (checkSemiTopGeometry), then the
// tool position (placeSemiTopTool).
void calcSemiTopGeometry(int16_t rotationAngle);
// The checks of the chamfer against the gear and the end mill, in this order: the root diameter,
// the three input checks (the chamfer diameter above the outside diameter, not above the root
// diameter, the chamfer pressure angle not above the gear's), the hob's chamfer height, a chamfer
// diameter off the diameters where the chamfer's point and the hob's chamfer exist (on or outside
// the base circles of the involutes met on it, and from the least diameter where the hob's chamfer
// can start), a taper too wide for the chamfer's base helix, a used length off the end mill's
// straight flank (on its tip round or beyond its flutes), and the end mill where the row puts it,
// held against the gear it chamfers (geometry::reach: the flanks under the chamfer's start, the
// other flanks and teeth touched by at most the untouched allowance, the corner cut no deeper than
// the chamfer's line from the chamfer diameter at the chamfer involute's angle there, within the
// chamfer tolerance), standing within the gear's length as its stroke along the helix stands it: on
// a helical gear at every level it spans, on the sections the helix turns to there, on both flanks
// (the row's and its mirror's; the other hand's gear is the mirror image of these).
//
// A check that fails is refused by the cells of the input column read last, with the values of each
// with which every check passes about the typed one, and the run stops. The three input checks keep
// their own words as the box's first line, then name the cell that mends them; the end mill's
// position is blamed on the chamfer diameter, the used length and the taper angle (each that mends
// it named with its values, whichever was typed), or, where none does, on those, the chamfer
// pressure angle and the end mill's tip cells together. Nothing is written: calcSemiTop runs it before it
// unprotects its sheets. A position that holds is kept, turned as the run turns it
// (`rotationAngle`, `placedForRun`), for the run.
void checkSemiTopGeometry();
// From the checked inputs: the chamfer point and the coordinate row with its mirror.
void placeSemiTopTool(int16_t rotationAngle);
// Whether the coordinate row turned by `rotationAngle` has its mirror (0 and 90 only).
bool formsMirror(int16_t rotationAngle);

// The coordinate table as the one judgement takes it (geometry::reach::judgeTable), read from the
// rows placeSemiTopTool laid, turned as the run writes them (the end mill's balls turned with the
// row, its axis along the row's radius): for each row, the end mill standing within the gear's
// length as its stroke stands it (its widest ball's radius and 1 mm below the face, C turned by
// the helix to that depth), a move on the row's flank (part kRowFlank, the row's number) and, on a
// helical gear, one on its mirror's, read from the row's mirror columns (kMirrorFlank) where the
// run's turn forms them (formsMirror); each held to untouched() on what the chamfer does not
// machine and within the chamfer tolerance past the chamfer's line, by a tip chamfer's judge of
// that flank (the end mill at every level it spans on a helical gear, judged with the right hand's
// turn: the left hand's gear is its mirror image with the flanks exchanged). On a spur gear the
// mirror's is the row's mirror image, not judged again.
struct JudgedRows {
    static constexpr int32_t kRowFlank = 0;
    static constexpr int32_t kMirrorFlank = 1;
    std::optional<geometry::reach::TipChamferJudge> rowFlank, mirrorFlank;
    std::vector<geometry::reach::TableMove> moves;
    JudgedRows() = default;
    JudgedRows(const JudgedRows&) = delete;
    JudgedRows& operator=(const JudgedRows&) = delete;
};
std::shared_ptr<const JudgedRows> judgedRows();

// ---- results --------------------------------------------------------------------------------------
// The end mill's outline, the leaned outline and the projected outline (30 tip-arc steps).
void buildSemiTopOutlines(int16_t rotationAngle);
// The projected outline at each coordinate row, with its mirror for the rotation angles 0 and 90.
void buildCoordinateToolPlot(int16_t rotationAngle);
// The leaned outline at each chamfer point, turned by the point's C angle, with its mirror.
void buildTransverseToolPlot();
// The coordinate row and the plot table, then the done mark.
void writeSemiTopResult(int16_t plotColumn, int16_t coordColumn);
// Reverses the rows of chamferPoint and semitopCoordinates.
void reverseSemiTopRows();

// The number of tip-arc steps of the drawn outlines.
inline constexpr double kOutlineArcSteps = 30;

struct SemiTopState {
    std::shared_ptr<geometry::GearData> semitopGear;   // the gear at cutting state
    std::shared_ptr<geometry::HobData> semitopHob;     // the hob with tip chamfer
    std::shared_ptr<geometry::ToolShape> semitopTool;  // the end mill (or a disk cutter)
    int16_t abortFlag = 0;                             // 0, or -1 after a refused check
    // The input column read last: the checks against the gear and the end mill name its cells.
    int16_t inputColumn = layout::semitop_generation::kInputColumn;

    // The gear/hob sheet's gear as its checks passed it: the hob's datum and its normal profile
    // shift (a shift that makes a gear); the finished gear's shift (row 14).
    geometry::RackDatum rack;
    double sheetProfileShift = 0;
    double finishedProfileShift = 0;
    double outsideDiameter = 0;       // wsHobGeneration C13, da
    double stockPerFlank = 0;         // row 15
    double chamferDiameter = 0;       // row 18, dc
    double chamferPressureAngle = 0;  // row 19, αC (degrees)
    double toolUsedLength = 0;        // row 20, L
    // The end mill's eight numbers as its cells hold them (rows 22 to 29), for the levers that
    // change one of them.
    geometry::EndMillDimensions endMillNumbers;
    double rootCircleDiameter = 0;  // df of the cutting-state gear
    double leanAngle = 0;           // degrees, for the outlines
    double outlineTilt = 0;         // degrees, for the outlines
    // The turn of the coordinate row the run writes (degrees about the gear axis): the checks lay
    // and judge the row so turned, which is the row written.
    int16_t rotationAngle = 0;
    // The tool position as the checks placed it to judge it, kept for the run (the checks'
    // placement is the run's: the same inputs and turn, the same position).
    bool placedForRun = false;
    // The end mill as the judgement takes it, made once for its numbers (nose radius, virtual tip
    // width, taper, flute length): its balls, the widest one's radius and, for a helical gear, its
    // slices at every level it spans where the judgement stands it (geometry::reach::atLevels).
    struct JudgedEndMill {
        double noseRadius = 0, tipWidth = 0, taper = 0, flutes = 0;
        geometry::reach::Tool balls, levels;
        double widest = 0;
    };
    std::shared_ptr<const JudgedEndMill> judgedEndMill;
    // The table the checks judged last (judgedRows of the rows they laid).
    std::shared_ptr<const JudgedRows> judgedTable;

    // Rows 0 To n: C (degrees), plane x, plane y.
    core::Array2D<double> chamferPoint;
    // Rows 0 To n: C, Y, X of the turned point, then of its mirror.
    core::Array2D<double> semitopCoordinates;
    // Rows 1 To m, columns 1 To 2.
    core::VariantArray toolOutline, leanedOutline, projectedOutline;
    // Rows 1 To n·(m + 2) + m: C, x, y, mirror x, mirror y.
    core::Array2D<double> coordinateToolPlot;
    // Rows 1 To n·(m + 2) + m: x, y, −x, y.
    core::Array2D<double> transverseToolPlot;
};

// The module's state, registered as "SemiTopCalc".
SemiTopState& state();

}  // namespace zel::paths::SemiTopCalc
