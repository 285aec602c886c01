// wsChamferZ: the input sheet of the axial-approach chamfer. One column per process (C left
// flank, D root, E right flank); the root process also reads the start values of C and E.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/input_cells.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_z {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferZ];
// The sheet as the messages of its calculation name it.
inline constexpr std::string_view kSheetLabel = "歯側面面取（軸方向アプローチ）";
inline constexpr std::string_view kChartName = "グラフ 1";

inline constexpr int16_t kLeftColumn = 3;   // C
inline constexpr int16_t kRootColumn = 4;   // D
inline constexpr int16_t kRightColumn = 5;  // E

// The helix hand of the gear, one of the four cells that keep it (unlocked).
inline constexpr std::string_view kHelixHand = "C3";
// Whether a column's process is machined: "あり" / "なし" (the sheet's change handler paints the
// process's row of the NC-program table by it).
inline constexpr int64_t kMachiningRow = 15;
// A machining switch holds one of the words it offers, or nothing (not machined); another text is
// refused.
inline constexpr wb::Choice kMachining{kMachiningWords, true};
inline constexpr wb::RowChoice kMachiningInput{kMachiningRow, kMachining};

// Path settings of a column.
inline constexpr int64_t kTiltAngleRow = 16;
inline constexpr int64_t kAxisModeRow = 17;  // "C-X", "C-Y-(X)" or "X-Y"
inline constexpr wb::RowChoice kAxisModeInput{kAxisModeRow, kAxisMode};
// flank columns
inline constexpr int64_t kEndOffsetRow = 19;
inline constexpr int64_t kEndAxialDepthRow = 20;
inline constexpr int64_t kStartOffsetRow = 21;
inline constexpr int64_t kStartAxialDepthRow = 22;
inline constexpr int64_t kStartDiameterRow = 23;
inline constexpr int64_t kCoordinatePitchRow = 24;
// the root process: its own column D and the start values of C and E
inline constexpr int64_t kRootOffsetRow = 26;
inline constexpr int64_t kRootAxialDepthRow = 27;
inline constexpr int64_t kRootStartDiameterRow = 28;
inline constexpr int64_t kRootCoordinatePitchRow = 29;
inline constexpr int64_t kRootAngleRow = 30;
// The cutter of a column.
inline constexpr int64_t kTipRadiusRow = 32;
inline constexpr int64_t kVirtualTipWidthRow = 33;
inline constexpr int64_t kFlankAngleRow = 34;
inline constexpr int64_t kHeightRow = 35;

// ---- what each input cell may hold ------------------------------------------------------------
// Each numeric input of the sheet with its domain, read through wb::InputReader. Lengths in
// millimetres, angles in degrees. What depends on the gear or on another cell (a start diameter
// between the base circle and the outside diameter, an offset that keeps the cut inside the tooth,
// a root offset no deeper below the root circle than the tooth is high, a root angle below its
// start point's angle, a pitch that the span holds at least once and at most 200 times, a tilt
// below 90 minus the cutter's flank angle) is checked by the calculation after reading, by the
// same cell, with the bound the gear or the other cell sets.

// The tilt of the cutter's axis from the gear's axis. The section functions take 90 minus the
// tilt: at ±90 the cutter lies flat on the end face and its section plane runs along the tool's
// axis (the section's flank line turns vertical); beyond, the tool points away from the face.
// Against the cutter: at 90 minus its flank angle the cutter's flank lies parallel to the face and
// its section has no end; beyond, it has no section (both refused by this cell).
inline constexpr wb::RowInput kTiltAngle{kTiltAngleRow, wb::Domain::above(-90).below(90)};
// An offset along the flank's normal is how far the cutter's edge goes into the tooth: 0 touches
// the flank, a negative one would leave the tool off the part. Its upper limit is the tooth's
// thickness at that point (checked against the gear).
inline constexpr wb::RowInput kEndOffset{kEndOffsetRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kStartOffset{kStartOffsetRow, wb::Domain(wb::Need::NonNegative)};
// An axial depth of the cutter below the end face: 0 at the face. How deep the cutter reaches is
// the path's check (a depth without section).
inline constexpr wb::RowInput kEndAxialDepth{kEndAxialDepthRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kStartAxialDepth{kStartAxialDepthRow, wb::Domain(wb::Need::NonNegative)};
// A diameter; between the base circle and the outside diameter by the calculation's own checks.
inline constexpr wb::RowInput kStartDiameter{kStartDiameterRow, wb::Domain(wb::Need::Positive)};
// The distance between two path points: 0 gives no steps at all, a negative one steps away from
// the end. That the span holds it at least once and the points stay countable is the path's check.
inline constexpr wb::RowInput kCoordinatePitch{kCoordinatePitchRow, wb::Domain(wb::Need::Positive)};
// The root process: the offsets and depths at the two start points (C, E) and at the root point
// (D), as for the flanks; the root offset goes towards the gear's axis: below the root circle by
// no more than the tooth is high (the tip radius less the root radius), checked against the gear.
inline constexpr wb::RowInput kRootOffset{kRootOffsetRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kRootAxialDepth{kRootAxialDepthRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kRootStartDiameter{kRootStartDiameterRow, wb::Domain(wb::Need::Positive)};
inline constexpr wb::RowInput kRootCoordinatePitch{kRootCoordinatePitchRow, wb::Domain(wb::Need::Positive)};
// The C angle at which a side's path reaches the root point, counted from the middle of the tooth
// space. Any number here: its edges are those of the start point's angle (the path's check), below
// it by more than nothing and less than 90 (the span from it enters a tangent), and no lower than
// keeps the side's part from cutting into the gear's body deeper than the tooth is high.
inline constexpr wb::RowInput kRootAngle{kRootAngleRow, wb::Domain()};
// The cutter: the tip radius (0 a sharp tip), the virtual tip width (0 the full-round tip; not
// below the full-round width, the cutter's own check), the flank angle to the tool's axis (0 a
// cylinder; at 90 the flanks would lie flat and the tip width 2r / cos α have no end), the height
// of the profile (a profile of no height has no flank).
inline constexpr wb::RowInput kTipRadius{kTipRadiusRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kVirtualTipWidth{kVirtualTipWidthRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kFlankAngle{kFlankAngleRow, wb::Domain::atLeast(0).below(90)};
inline constexpr wb::RowInput kHeight{kHeightRow, wb::Domain(wb::Need::Positive)};

// ---- where the NC creation joins the sheet's tables --------------------------------------------
// The left flank's table ends at its start point, the root's runs from the left start point to the
// right one, the right flank's begins at its start point; one step of the program machines them
// one after the other. A start point is set by its offset, axial depth and diameter (rows 21 to 23
// of a flank's column, rows 26 to 28 of the same column for the root's path), and by the tilt, the
// axis mode and the cutter of the column whose table it is.
constexpr std::array<InputCell, 9> startPointCells(int64_t firstRow, int64_t sideColumn, int64_t tableColumn) {
    return {{{firstRow, sideColumn},
             {firstRow + 1, sideColumn},
             {firstRow + 2, sideColumn},
             {kTiltAngleRow, tableColumn},
             {kAxisModeRow, tableColumn},
             {kTipRadiusRow, tableColumn},
             {kVirtualTipWidthRow, tableColumn},
             {kFlankAngleRow, tableColumn},
             {kHeightRow, tableColumn}}};
}
static_assert(kStartAxialDepthRow == kStartOffsetRow + 1 && kStartDiameterRow == kStartOffsetRow + 2);
static_assert(kRootAxialDepthRow == kRootOffsetRow + 1 && kRootStartDiameterRow == kRootOffsetRow + 2);
inline constexpr auto kLeftFlankStart = startPointCells(kStartOffsetRow, kLeftColumn, kLeftColumn);
inline constexpr auto kRootLeftStart = startPointCells(kRootOffsetRow, kLeftColumn, kRootColumn);
inline constexpr auto kRootRightStart = startPointCells(kRootOffsetRow, kRightColumn, kRootColumn);
inline constexpr auto kRightFlankStart = startPointCells(kStartOffsetRow, kRightColumn, kRightColumn);
inline constexpr TableInputs kLeftFlankInputs{
    kCodeName, kSheetLabel, {kAxisModeRow, kLeftColumn}, {kTiltAngleRow, kLeftColumn}, {}, kLeftFlankStart};
inline constexpr TableInputs kRootInputs{
    kCodeName, kSheetLabel, {kAxisModeRow, kRootColumn}, {kTiltAngleRow, kRootColumn}, kRootLeftStart, kRootRightStart};
inline constexpr TableInputs kRightFlankInputs{
    kCodeName, kSheetLabel, {kAxisModeRow, kRightColumn}, {kTiltAngleRow, kRightColumn}, kRightFlankStart, {}};

}  // namespace zel::layout::chamfer_z

namespace zel::layout::chamfer_z {

// Series of the chart "グラフ 1" of the sheet bound to a process's plot columns.
struct Series {
    int32_t plane;
    int32_t outline;
};
inline constexpr Series kLeftFlankSeries{1, 2};
inline constexpr Series kRootSeries{3, 4};
inline constexpr Series kRightFlankSeries{5, 6};
// The series that the sheet's series button shows and hides.
inline constexpr int32_t kToggledSeries = 12;
// The chart object's number on the sheet (the range and fit buttons).
inline constexpr int16_t kChartNumber = 1;

}  // namespace zel::layout::chamfer_z
