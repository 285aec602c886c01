// wsSemitopGeneration: the input sheet of the semitopping (the tip chamfer that a hob's tip
// chamfer would generate). One input column (C, the column the sheet button passes); the hob's
// chamfer angle is always read from C19, whatever the input column.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/input_cells.hpp"
#include "layout/end_mill.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::semitop_generation {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration];
// The sheet as the messages of its calculation name it.
inline constexpr std::string_view kSheetLabel = "歯先面取り（セミトップ）";
inline constexpr std::string_view kChartName = "グラフ 1";
inline constexpr int16_t kChartNumber = 1;    // the chart object's number on the sheet
inline constexpr int32_t kToggledSeries = 8;  // the series that the sheet's series button flips

// The input column C.
inline constexpr int16_t kInputColumn = 3;

// Rows of the input column.
inline constexpr int64_t kFinishedProfileShiftRow = 14;  // xn of the finished gear
inline constexpr int64_t kStockPerFlankRow = 15;
inline constexpr int64_t kChamferDiameterRow = 18;       // dc, where the chamfer starts
inline constexpr int64_t kChamferPressureAngleRow = 19;  // αC
inline constexpr int64_t kToolUsedLengthRow = 20;        // L
// the end mill
inline constexpr int64_t kToolLengthRow = 22;
inline constexpr int64_t kHolderDiameterRow = 23;
inline constexpr int64_t kNoseRadiusRow = 24;
inline constexpr int64_t kTipDiameterRow = 25;
inline constexpr int64_t kTaperAngleRow = 26;
inline constexpr int64_t kFluteLengthRow = 27;
inline constexpr int64_t kShoulderAngleRow = 28;
inline constexpr int64_t kShankDiameterRow = 29;

// The hob's tip-chamfer angle: this fixed cell (the chamfer pressure angle of column C).
inline constexpr std::string_view kHobChamferAngle = "C19";

// The numeric cells, each with its domain. What depends on the gear or the end mill is checked
// by the calculation after reading.
// The profile shift coefficient: any number. Against the gear: one that makes the gear exist
// (a tooth at the tip, the root inside the tip and above 0).
inline constexpr wb::RowInput kFinishedProfileShift{kFinishedProfileShiftRow, wb::Domain(wb::Need::Number)};
// The stock on each flank: 0 is none. Against the gear: a gear with the stock left on exists.
inline constexpr wb::RowInput kStockPerFlank{kStockPerFlankRow, wb::Domain(wb::Need::NonNegative)};
// A diameter. Against the gear: above the root, not above the outside diameter, and on or
// outside the base circles of the involutes met on it (the gear's flank, the hob chamfer's and
// the chamfer's, whose point on it the tool position is), and where the hob's chamfer can start.
inline constexpr wb::RowInput kChamferDiameter{kChamferDiameterRow, wb::Domain(wb::Need::Positive)};
// The pressure angle of the chamfer's involute and the hob's chamfer angle: its tangent is the
// chamfer's slope, so within 0 and 90°. Against the gear: above its pressure angle.
inline constexpr wb::Domain kChamferAngleDomain = wb::Domain::above(0).below(90);
inline constexpr wb::RowInput kChamferPressureAngle{kChamferPressureAngleRow, kChamferAngleDomain};
inline constexpr wb::CellInput kHobChamferAngleInput{kHobChamferAngle, kChamferAngleDomain};
// Where along the end mill it touches the chamfer, from its tip. Against the end mill: on the
// straight flank (not below the tip round, where the half width L · tan θ does not hold) and
// within the flutes.
inline constexpr wb::RowInput kToolUsedLength{kToolUsedLengthRow, wb::Domain(wb::Need::Positive)};
// The end mill. Against the gear: a taper angle below 90° less the size of the chamfer's base
// helix angle, whichever the hand.
inline constexpr EndMillRows kEndMill =
    endMillRows(kNoseRadiusRow, kTipDiameterRow, kTaperAngleRow, kFluteLengthRow, kToolLengthRow, kShoulderAngleRow,
                kShankDiameterRow, kHolderDiameterRow);

}  // namespace zel::layout::semitop_generation
