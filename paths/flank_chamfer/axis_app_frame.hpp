// What the two axial-approach chamfer modules (AxisAppFlank: one flank, AxisAppRoot: the root
// side of both flanks) share: the message form, the reading of the gear and cutter cells, the
// common part of their state with the head of their paths (PathState, pathHead), the
// transform of path points into machine axes and plane points, the cutter outlines, the blocks of
// the result sheets with their chart series, and the done-mark cells of the NC-program sheet.
//
// Each module keeps its own state and its own entries; it calls these helpers with its own
// state, column, cells and block. Nothing here keeps state.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/array2d.hpp"
#include "core/messages.hpp"
#include "core/variant.hpp"
#include "host/input_cells.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "layout/chamfer_z_plot_data.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"

namespace zel::paths::axis_app {

// Path points, machine coordinates and plane points: 64-bit floats, rows 0 To n.
using Points = core::Array2D<double>;

inline constexpr double kNoSolution = geometry::ToolTipProfile::kNoSolution;

// Closing lines of the messages.
using core::kStopCalculation;
using core::kStopDrawing;

// Messages shared by the checks of both modules.
inline constexpr std::string_view kMsgTiltNeedsCYX = "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。";
inline constexpr std::string_view kMsgTooManyPoints = "座標数が200を超えました。プログラム座標ピッチを見直して下さい";
inline constexpr std::string_view kMsgNoCutterSection =
    "工具の断面が求まりません。面取り深さと工具形状を見直してください。";
inline constexpr std::string_view kMsgTipWidth = "仮想刃先幅が刃先フル時より小さいです。";

// The most steps a path may have (the last row index of the flank path, nL + nR of the root).
inline constexpr int32_t kMaxPathSteps = 200;
// ---- depths along a path ----------------------------------------------------------------------
// A path's depth runs straight between the depths its cells set: a flank's from its start depth at
// row 0 to its end depth at row n, and on at the same rate beyond (depthAtStep); a root part's from
// one end's depth to the other's by the fraction f of the part (depthAtFraction). The paths and the
// NC creation's check of the cuts against the gear's width compute them alike, to the last bit.
double depthAtStep(double from, double to, int32_t i, int32_t n);
double depthAtFraction(double from, double to, double f);
// The steps a flank's path runs on past the outside diameter for its pitch: the whole part of
// 1 / pitch, and one more (so always more than 1 mm of roll length).
double runOnSteps(double pitch);
// How far the cutter of a column reaches below the point its table holds (its lowest point, from
// the tilted outline: a full-round tip's radius below the tip's centre; a tilt either way puts
// a corner as far below): 0 or less.
double lowestBelowPoint(const geometry::ToolTipProfile& tip, double tiltAngle);

// A length the geometry gives (not a bound), as a refusal quotes it: to four decimals, rounded.
std::string shownLength(double x);

// Rows of the outline working buffer.
inline constexpr int64_t kOutlineCapacity = 1000000;

// ---- input cells ----------------------------------------------------------------------------
// The reader of wsChamferZ's inputs (host/input_cells), closing with the calculation's stop line.
wb::InputReader inputs();
// An input cell of wsChamferZ in `column`, as the sheet's layout states it: a cell outside its
// domain is refused by its cell and value, and the run stops.
// The NC axes of a column (row 17); nullopt for a text that names none.
std::optional<layout::AxisMode> readAxisMode(int64_t column);

// The cutter rows 32 to 35 of a column of wsChamferZ. A virtual tip width other than 0 below the
// full-round width is refused by its cell under its message, with the widths from the full-round
// one ("描画を中止します。"), and the run stops.
std::shared_ptr<geometry::ToolTipProfile> readCutterCells(int16_t column);

// ---- checks of the inputs against the gear and each other -------------------------------------
// Each refuses its cell (wb::InputReader::refuse: the cell, its value, the cause, what to enter)
// and stops the run, before anything is cleared or written.

// A tilted cutter in another axis mode than "C-Y-(X)": refused under kMsgTiltNeedsCYX by the
// column's tilt and axis-mode cells together. A mode text that names no mode (which passes without
// a tilt) is refused by the reader's choice refusal, since it would give machine coordinates of zeros.
void requireTiltWithMode(const wb::InputReader& in, int16_t column, double tiltAngle,
                         std::optional<layout::AxisMode> axisMode);

// An offset along a flank's normal at the flank's point of diameter d: below the tooth's thickness
// along that normal there (geometry::toothThicknessAlongNormal), or the cutter runs through the
// tooth and out at the other flank. A point beyond the tip is taken at the tip circle. Refused
// quoting the offsets below that thickness, or `holding` where given (the offsets with which the
// pass also keeps within what it may reach, so that the quoted end computes).
void requireCutInsideTooth(const wb::InputReader& in, const wb::RowInput& offset, int64_t column, double value,
                           const geometry::GearData& gear, double d, double tipDiameter,
                           const std::optional<wb::Domain>& holding = std::nullopt);
// That thickness: the tooth's along the flank's normal at the point of diameter d (the tip circle's
// beyond it).
double toothThicknessAt(const geometry::GearData& gear, double d, double tipDiameter);

// The largest count a path's steps are kept in (16 bits).
inline constexpr double kLargestStepCount = 32767.0;
// The last row index of a path's points for a pitch: it falls as the pitch grows. A pitch too
// small for the count to be worked out gives an infinite count.
using PathCount = std::function<double(double pitch)>;
// The pitches a path takes: at most `longest` (the span one step must fit in, or the interpolation
// divides by a count of 0) and at least the least pitch whose count stays within kMaxPathSteps
// (found by halving the interval, as the count is a step function of the pitch); the pitch
// input's domain narrowed by both. Empty where no pitch fits (the span too short for any).
struct PitchBounds {
    wb::Domain domain;
    double least;    // the least pitch that fits, or +infinity
    double longest;  // as given
};
PitchBounds pitchBounds(const wb::RowInput& pitch, const PathCount& count, double longest);
// The pitch refused by its cell where it lies beyond those bounds (too small: more than
// kMaxPathSteps points; or longer than the span), with the request of their domain.
void requirePitch(const wb::InputReader& in, const wb::RowInput& pitch, int64_t column, double value,
                  const PitchBounds& bounds);

// The tilt of a column against its cutter: below 90 minus the flank angle, where the cutter's
// flank lies parallel to the end face; beyond it the cutter has no section at all.
void requireTiltBelowFlank(const wb::InputReader& in, int64_t column, double tiltAngle, double flankAngle);

// A depth of the cutter below the end face at which the tilted cutter has a section: below the
// depth where its lower end leaves the face and no deeper than where its flank ends (the section
// functions' own range, ToolTipProfile::rotatedRightFlankEndX and rotatedRightFlankTopX).
void requireDepthWithSection(const wb::InputReader& in, const wb::RowInput& depth, int64_t column, double value,
                             const geometry::ToolTipProfile& tip, double tiltAngle);
// Whether the tilted cutter has a section at a depth (the test of every path's depths).
bool hasSectionAt(const geometry::ToolTipProfile& tip, double tiltAngle, double depth);
// The cutter's height (row 35 of its column) against the depths of a path, where a depth cell
// has no section though requireDepthWithSection left it (no depth of the cell's domain has one:
// the cutter's flank ends above the face, a tip round higher than the cutter): refused by the
// height, with the least height (found by halving) at which every depth cell and the path's
// deepest point have a section; where no height within the cell's domain gives them one, the
// cells `together` (the tilt, the cutter and the depth cells).
void requireHeightForDepths(const wb::InputReader& in, int64_t column, const geometry::ToolTipProfile& tip,
                            double tiltAngle, std::initializer_list<double> depths, double deepest,
                            std::initializer_list<std::string_view> together);

// Whether the coordinate table of a path reads back as the axis mode it was written in: the NC
// creation takes the mode from the table's second row (C within layout::kTableAxisTolerance of 0:
// "X-Y", Y within it: "C-X") and refuses every row that does not keep to it.
bool readsAsOneAxisMode(const Points& machine);

// The machine coordinates of a path all within what a controller takes
// (geometry::kLargestGearDiameter, eight digits in the program's three-decimal format); otherwise
// refused by the cells of the path's column that move it there together (its tilt, row 16, and its
// cutter, rows 32 to 35), with the largest coordinate, and the whole run stops. A cutter of no real
// size or a tilt that nearly lays its flank on the face moves it that far, each input within its own
// domain.
void requireWithinController(const Points& machine, int64_t column);
// The same without the message: every coordinate within geometry::kLargestGearDiameter.
bool withinController(const Points& machine);

// ---- what both modules keep, and the head of both paths --------------------------------------
// The part of each module's state that the two read and use alike (each module's state derives
// from it and adds its own settings).
struct PathState {
    int16_t abortFlag = 0;  // 0 go on, -1 stop
    std::shared_ptr<geometry::GearData> gear;
    std::shared_ptr<geometry::ToolTipProfile> tipProfile;
    double tiltAngle = 0;
    std::optional<layout::AxisMode> axisMode;  // nullopt for a text that names no mode
};

// The cutter of a column (readCutterCells) into state.tipProfile; a refused tip width sets the
// abort flag and keeps the previous profile.
void readChamferCutter(PathState& state, int16_t column);

// What every path starts from: the gear and the cutter (run-time error 91 when either has not
// been read), the base radius and the angle of the cutter's section plane (90° minus the tilt).
struct PathHead {
    const geometry::GearData& gear;
    const geometry::ToolTipProfile& tip;
    double rb;
    double t;
};
PathHead pathHead(const PathState& state);

// True when the tilted cutter has a section ellipse at every depth of the path (-Z of each row).
bool hasSectionAtEveryDepth(const geometry::ToolTipProfile& tip, double tiltAngle, const Points& path);
// The same by the sections of the path's tilt already taken (`sections`, of 90 − the tilt).
bool hasSectionAtEveryDepth(const geometry::ToolTipProfile::TiltedSections& sections, const Points& path);
// The refused path: rows 0 To 0, columns 0 To 3, every element 999999.
Points refusedPath();

// ---- machine axes, plane points, outlines ----------------------------------------------------
// The per-mode transform of the path rows (C, position, distance, Z) into (C, Y, X, Z); no
// mode gives rows of zeros.
Points machineAxes(const Points& path, std::optional<layout::AxisMode> axisMode, double tiltAngle,
                   const geometry::ToolTipProfile& tip);
// Whether a path's machine axes are all within what a controller takes
// (withinController(machineAxes(...)), each coordinate the same), for the checks that try a path:
// the sections of the path's tilt taken through one ToolTipProfile::TiltedSections.
bool machineAxesWithinController(const Points& path, std::optional<layout::AxisMode> axisMode, double tiltAngle,
                                 const geometry::ToolTipProfile& tip);
bool machineAxesWithinController(const Points& path, std::optional<layout::AxisMode> axisMode,
                                 const geometry::ToolTipProfile::TiltedSections& sections);
// Every row (C, Y, X) turned by its C angle into the transverse plane: (x, y).
Points planePoints(const Points& machine);
// The section ellipse of the cutter at each row's depth, (u, v, x, y) per point, one empty row
// between two path points: rows 1 To K, columns 1 To 4.
core::VariantArray cutterOutlines(const Points& machine, double tiltAngle, const geometry::ToolTipProfile& tip);

// ---- result blocks -----------------------------------------------------------------------------
// One process's columns on wsChamferZCoordinates and wsChamferZPlotData and its series of the
// charts "グラフ 1" of wsChamferZCoordinates (table, outline) and of wsChamferZ (plane, outline).
struct Block {
    layout::CoordinateTable table;
    layout::chamfer_z_plot_data::Columns plot;
    layout::chamfer_z_coordinates::Series tableSeries;  // chart of the coordinate sheet
    layout::chamfer_z::Series inputSeries;              // chart of the input sheet
};
inline constexpr Block kLeftBlock{layout::chamfer_z_coordinates::kLeftFlank, layout::chamfer_z_plot_data::kLeftFlank,
                                  layout::chamfer_z_coordinates::kLeftFlankSeries, layout::chamfer_z::kLeftFlankSeries};
inline constexpr Block kRootBlock{layout::chamfer_z_coordinates::kRoot, layout::chamfer_z_plot_data::kRoot,
                                  layout::chamfer_z_coordinates::kRootSeries, layout::chamfer_z::kRootSeries};
inline constexpr Block kRightBlock{layout::chamfer_z_coordinates::kRightFlank, layout::chamfer_z_plot_data::kRightFlank,
                                   layout::chamfer_z_coordinates::kRightFlankSeries,
                                   layout::chamfer_z::kRightFlankSeries};

// Steps of the clearing between the switching off of screen updating and the done mark: the two
// charts, unprotect, clear the table and the plot columns, point the series at the emptied rows,
// protect again.
void clearBlock(const Block& block);
// The writing of a run's results, from the switching off of screen updating to its end. The
// outlines are a variant holding the array of cutterOutlines (Empty: no outline rows).
void writeBlock(const Block& block, double tiltAngle, const Points& machine, const Points& plane,
                const core::Variant& outlines);
// Show and select wsSavedDataList, then select wsChamferZ.
void showSavedListThenInput();

// ---- conversions for the exported entries ------------------------------------------------------
core::VariantArray toVariantArray(const Points& points);
Points toPoints(const core::Variant& value);  // every element as a number, bounds kept
// An outline argument: an array or Empty (run-time error 13 otherwise).
const core::Variant& checkedOutlines(const core::Variant& value);

}  // namespace zel::paths::axis_app
