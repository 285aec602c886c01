// BallDeburr: the path of a ball end mill that deburrs one flank of the gear's tooth space, left
// ("L", column C of wsChamferB) or right ("R", column D), in the plane of the end face: from the
// tip-side start diameter down the involute in steps of equal roll length, then through the
// fillet (the tooth profile the hob generates, V:W of wsHobGenerationData) to the centre line of
// the tooth space.
//
// The pipeline reads the gear, the path settings and the end mill, checks them, computes the
// path, turns it into the side's machine axes and the chart lists, and only then clears and
// writes the side's block of wsChamferBCoordinates (the table the NC program reads), its plot
// columns of wsChamferBPlotData and the chart series, and marks the side done on wsMakeProgram
// (H11 left, H12 right). A refused input shows its message box and stops the run (the reader's
// refusal; a refused end mill, or a generated profile made for other values, sets abortFlag to -1),
// leaving every sheet as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_reach.hpp"
#include "geometry/tool_shape.hpp"
#include "layout/selectors.hpp"

namespace zel::paths::BallDeburr {

using layout::Side;

// Path, machine and plane arrays: rows 0 To n; path and machine columns 0 To 3 (C in degrees,
// Y, X as a radius, Z), plane points columns 0 To 1.
using Points = core::Array2D<double>;

// The generated tooth profile (u in V, v in W of wsHobGenerationData) as a run reads it once and
// hands it to the fillet part, its checks and the gear's solid.
struct ProfilePoint {
    double u, v;
};
using GeneratedProfile = std::vector<ProfilePoint>;

// Module-level state: kept from one call to the next; a stop of the whole run resets it.
struct BallDeburrState {
    int16_t abortFlag = 0;  // 0 go on, -1 stop
    std::shared_ptr<geometry::GearData> deburrGear;
    double outsideDiameter = 0;  // C13 of wsHobGeneration, read and kept
    // The side column's settings (rows 15 to 21) and the fillet start diameter C4.
    std::string machiningFlag;                 // row 15, kept only
    double tiltAngle = 0;                      // row 16
    std::optional<layout::AxisMode> axisMode;  // row 17; nullopt for a text that names no mode
    double pathOffset = 0;                     // row 18
    double cutDepth = 0;                       // row 19
    double startDiameter = 0;                  // row 20, lifted onto the fillet diameter when close
    double pathPitch = 0;                      // row 21
    double filletDiameter = 0;                 // C4
    // The last end mill built; a refused one keeps the previous.
    std::shared_ptr<geometry::ToolShape> deburrTool;
};

BallDeburrState& state();

// The most steps of the flank part (201 points).
inline constexpr int32_t kMaxFlankSteps = 200;
// A start diameter this close to the fillet start diameter is taken as equal to it; the flank
// part of a roll length no longer than this is the one point at the start diameter.
inline constexpr double kDiameterTolerance = 0.001;
inline constexpr double kRollTolerance = 0.001;

// ---- pipeline and its readers --------------------------------------------------------------------
// The pipeline for side "L" or "R" (the entries parse the text with layout::parseSide; no side
// reads column 0, which the first cell read refuses).
void calcBallDeburr(std::optional<Side> side);
// A new deburrGear from C5 to C10 and C12 of wsHobGeneration, outsideDiameter := C13.
void readGearData();
// The side column's settings and C4, then the start-diameter checks against the fillet start and
// the base circle and the axis-mode check (the start against the outside diameter is checked once
// the end mill is read: the starts it quotes are those whose path computes with the ball).
void readBallDeburrInput(int16_t column);
// The end-mill rows 23 to 30 of the column, checked as every sheet's end mill is
// (paths::requireEndMill; the taper-end check refuses it too): the module's cutter, or the refusal
// by the cell that mends it and the stop of the run.
void readBallDeburrTool(int16_t column);
// What the cells need against the ball: a cut depth of at most 2R (refused with the ball, the two
// cells together, quoting the depths it allows), a path offset that keeps the ball on the flank, a centre below the end face off the tooth and the
// section at the face on the tooth's edge (refused with the depth and the ball, the three cells
// together, quoting the offsets they allow); the run stops at a refusal.
void checkBallPath(int16_t column);
// R nose radius, D tip diameter (0 = full-round tip), theta taper angle (degrees), Lf flute
// length, Lt tool length, alpha shoulder angle (degrees), Ds shank diameter, Dh holder diameter.
// Either deburrTool is a new ToolShape of kind "endmil", or a check showed its message and
// abortFlag is -1 (deburrTool keeps the previous cutter). Every failed check refuses the tool,
// the taper-end check included.
void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh);
// "済" into wsMakeProgram H11 ("L") or H12 ("R"); no side writes nothing.
void markDone(std::optional<Side> side);
// The side's done cell emptied with screen updating and events off; both are on afterwards.
void clearDoneMark(std::optional<Side> side);

// ---- path ------------------------------------------------------------------------------------------
// The involute part, rows 0 To n (n steps of the pitch from the start diameter); more than 200
// steps: the message, and the run stops.
Points flankPathPoints();
// The fillet part: the eased steps along the generated tooth profile offset by the ball's section,
// rows 0 To N (N = Int(sF / pitch) + 7, less the steps whose line passes before the profile's first
// point), where they run on to the centre line and their moves keep the ball within the chamfer
// tolerance; elsewhere (a large gear, whose frame turns little while the steps' line sweeps the
// fillet) the offset fillet followed from the fillet start diameter to the centre line, one row at
// every pitch of its length, in the frame of the first row. A step without a point on the profile
// (or a profile that does not reach the centre line): the fillet start diameter refused, and the
// run stops.
Points filletPathPoints();
// The generated profile from row 4 down to the row before the first u ≤ 0 (an empty cell reads as
// 0), at most 501 points.
GeneratedProfile readGeneratedProfile();
// filletPathPoints as the pipeline runs it on the profile it read, its eased steps judged on the
// side's solid: where they turn back and no offset fillet takes their place, the path offset of the
// column is refused with the offsets whose fillet part runs on to the centre line (found by
// halving), or, where none does, with the depth, the ball and the fillet start diameter together;
// the run stops.
Points checkedFilletPathPoints(std::optional<Side> side, int16_t column, const GeneratedProfile& profile);
// The same with the judgement of the side's moves the run built (sideJudge); `movesHeld` tells
// that the fillet part's moves were judged by it as they were laid, and held.
Points checkedFilletPathPoints(std::optional<Side> side, int16_t column, const GeneratedProfile& profile,
                               const geometry::reach::Judge& judge, bool* movesHeld = nullptr);
// The judgement of the side's moves against the gear's solid of the profile read (deburrSolid) with
// the ball: built once by a run for its fillet part and its moves.
geometry::reach::Judge sideJudge(std::optional<Side> side, const GeneratedProfile& profile);
// The side's machine table as the pipeline computed it (the flank and fillet parts joined, in the
// side's machine axes), judged move by move as the machine runs it (judgeTable): a move that cuts the
// flank or the fillet deeper than the path's depth and the chamfer tolerance, or touches anything
// else by more than the untouched allowance, refuses the path offset of the column with the offsets
// whose path holds (found by halving), or, where none does, the offset, the depth, the ball and the
// fillet start diameter together; the run stops.
void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine);
// The same on the profile the run read.
void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine, const GeneratedProfile& profile);
// The same with the judgement the run built; `filletHeld`, where the fillet part's moves were
// judged by it as they were laid and held (checkedFilletPathPoints), judges the others.
void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine, const GeneratedProfile& profile,
                    const geometry::reach::Judge& judge, bool filletHeld = false);
// The rows of the first array followed by the rows of the second.
Points joinPaths(const Points& first, const Points& second);
// The pitch against the path it makes, checked before the path is computed: at most 200 flank
// steps, and the fillet part's Int(sF / pitch) + 8 rows with the flank's within mostPathRows. A
// pitch too small for either is refused by its cell of the column, with the least pitch that
// fits both (found by halving), and the run stops.
void checkPathPitch(int16_t column);

// ---- where the ball goes ------------------------------------------------------------------------
// The gear's solid that the ball's moves are judged against (geometry/tool_reach): the gear's teeth
// and base circle, the outside diameter C13 as the tip, the generated profile below the fillet start
// diameter (the fillet profile) as the flanks' foot, the machined flank the side's ("L" the space's
// left, as the path runs before its axes are chosen, "R" its mirror); the face's section, without
// the back face (the hand and the width are the NC program's).
geometry::reach::GearSolid deburrSolid(std::optional<Side> side);
geometry::reach::GearSolid deburrSolid(std::optional<Side> side, const GeneratedProfile& profile);
// The path's own depth into the flank and the fillet: the offset, or 0 for one that keeps the
// section at the face off the flank.
double pathDepth(double offset);
// The moves the machine runs through a side's machine table, as the judgement of the table takes
// them (geometry::reach::judgeTable): each move from a row to the next, by `judge`, the flank and
// the fillet allowed the path's `depth` (within the chamfer tolerance) and everything else
// untouched. Its part is kFilletPart between two of the fillet part's rows, else kFlankPart (the
// move that joins them too), its row its number within its part in the table's order (the right
// side's table runs from the space's centre line, its fillet part first). `flankRows` is the count
// of the flank part's rows (0 for a fillet part alone). `byCurvature` as TableMove's (the pipeline's
// judgement; the searches judge without it).
inline constexpr int32_t kFlankPart = 1;
inline constexpr int32_t kFilletPart = 2;
std::vector<geometry::reach::TableMove> tableMoves(const geometry::reach::Judge& judge, double depth,
                                                   const Points& machine, int32_t flankRows, std::optional<Side> side,
                                                   bool byCurvature);
// The move from row `row` to the next of the side's machine table, as the machine runs it, that
// passes its allowance the most or comes nearest to it (the flank and the fillet within the chamfer
// tolerance of the path's depth, everything else untouched), as `judge` (the side's: sideJudge)
// finds it in the table's judgement (geometry::reach::judgeTable, TableJudgement::Worst). Nothing
// for a table of one row.
struct JudgedMove {
    int32_t row = 0;
    geometry::reach::MoveReach reach;
};
std::optional<JudgedMove> worstMove(const geometry::reach::Judge& judge, double depth, const Points& machine,
                                    std::optional<Side> side);

// ---- machine axes and chart geometry ------------------------------------------------------------
// (C, Y, X, Z) for the module's axis mode; "R" reversed with C and Y negated. No axis mode, or
// no side, gives rows of zeros.
Points toMachineAxes(std::optional<Side> side, const Points& path);
// Every machine row turned by its C angle into the transverse plane: (x, y).
Points toPlanePoints(const Points& machine);
// The end mill's projected outline at every machine point (Y, X), one empty row between two
// (kChartBlank of paths/flank_chamfer/chart_points), rows 1 To (n + 1)(K + 1) − 1, columns 1 To 2.
Points endMillOutlines(const Points& machine);
// The most rows a path may have: the end-mill outline and the ball's section of every row, one
// figure after another with an empty row between two, fit the plot sheet's cleared rows and a
// chart point list.
int64_t mostPathRows();
// The ball's section circle (37 points) at every machine point, turned into the transverse
// plane, one empty row between two (as above): rows 1 To 38(n + 1) − 1, columns 1 To 2.
Points ballCircles(const Points& machine);

// ---- result sheets ------------------------------------------------------------------------------------
// The side's table block (B:E left, F:I right) with the tilt in row 5, its plot columns and the
// four series. No side is run-time error 5.
void writeBallDeburr(std::optional<Side> side, const Points& machine, const Points& plane, const Points& outlines,
                     const Points& circles);
// The same cells, series and the done mark emptied. No side is run-time error 5.
void clearBallDeburr(std::optional<Side> side);

}  // namespace zel::paths::BallDeburr
