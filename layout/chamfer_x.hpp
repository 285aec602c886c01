// wsChamferX: the input sheet of the radial-approach chamfer. One column per flank (C left, D
// right), the cells of the section at an axial position, and two charts.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/input_cells.hpp"
#include "layout/selectors.hpp"
#include "layout/end_mill.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_x {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferX];
// The sheet as the messages of its calculation name it.
inline constexpr std::string_view kSheetLabel = "歯側面面取（径方向アプローチ）";
inline constexpr std::string_view kFlankChartName = "グラフ 1";
inline constexpr std::string_view kSectionChartName = "グラフ 2";

inline constexpr int16_t kLeftColumn = 3;   // C
inline constexpr int16_t kRightColumn = 4;  // D

// Rows of a flank column.
inline constexpr int64_t kMachiningRow = 15;  // "あり" / "なし"
// A machining switch holds one of the words it offers, or nothing (not machined).
inline constexpr wb::Choice kMachining{kMachiningWords, true};
inline constexpr wb::RowChoice kMachiningInput{kMachiningRow, kMachining};
inline constexpr int64_t kToolAngleRow = 16;
inline constexpr int64_t kPitchAngleRow = 17;
inline constexpr int64_t kStartDiameterRow = 18;
inline constexpr int64_t kApproachStartZRow = 19;
inline constexpr int64_t kApproachXOffsetRow = 20;
inline constexpr int64_t kApproachStartCRow = 21;
inline constexpr int64_t kEndZRow = 22;
inline constexpr int64_t kStartZRow = 23;
inline constexpr int64_t kEndDepthRow = 24;
inline constexpr int64_t kStartDepthRow = 25;
inline constexpr int64_t kEndCRow = 26;
inline constexpr int64_t kStartCRow = 27;
// the end mill
inline constexpr int64_t kToolLengthRow = 29;
inline constexpr int64_t kHolderDiameterRow = 30;
inline constexpr int64_t kNoseRadiusRow = 31;  // also the ball radius of the path
inline constexpr int64_t kTipDiameterRow = 32;
inline constexpr int64_t kTaperAngleRow = 33;
inline constexpr int64_t kFluteLengthRow = 34;
inline constexpr int64_t kShoulderAngleRow = 35;
inline constexpr int64_t kShankDiameterRow = 36;
// The Z step of the tool sections along the approach: J36.
inline constexpr int64_t kApproachSectionStepRow = 36;
inline constexpr int64_t kApproachSectionStepColumn = 10;

// The input cells of a flank column with their domains. Lengths in millimetres, angles in degrees.
// What depends on the gear or on another cell is checked by the calculation after reading.
//
// The tool angle leans the drawn end mill (its width divided by cos) and tilts the tip sections:
// at ±90° the tool would lie flat.
inline constexpr wb::RowInput kToolAngle{kToolAngleRow, wb::Domain::above(-90).below(90)};
// The programmed pitch, the step of the pressure angle from one involute point to the next: a
// step forward (the count of steps divides by it), and below 90°, since every point's pressure
// angle must stay below 90°, where the involute runs off to infinity. With the gear it is checked
// that the path has at most 200 points and that no move between two points cuts deeper than the
// depths set.
inline constexpr wb::RowInput kPitchAngle{kPitchAngleRow, wb::Domain::above(0).below(90)};
// A diameter on the flank: from the larger of the base circle and the root circle to the outside
// diameter, as the calculation checks with the gear.
inline constexpr wb::RowInput kStartDiameter{kStartDiameterRow, wb::Domain(wb::Need::Positive)};
// Positions along the gear's axis and C offsets of the machine's turn: any number.
inline constexpr wb::RowInput kApproachStartZ{kApproachStartZRow, wb::Domain()};
inline constexpr wb::RowInput kApproachStartC{kApproachStartCRow, wb::Domain()};
inline constexpr wb::RowInput kEndZ{kEndZRow, wb::Domain()};
inline constexpr wb::RowInput kStartZ{kStartZRow, wb::Domain()};
inline constexpr wb::RowInput kEndC{kEndCRow, wb::Domain()};
inline constexpr wb::RowInput kStartC{kStartCRow, wb::Domain()};
// The X distance of the approach's start from the first involute point: the approach runs on the
// circle through that point, so the start must lie on it (checked with the path's first point).
inline constexpr wb::RowInput kApproachXOffset{kApproachXOffsetRow, wb::Domain()};
// How deep the ball cuts into the flank at the last and the first involute point: 0 (touching)
// or more; at most the ball's diameter, twice the nose radius (checked against it).
inline constexpr wb::RowInput kEndDepth{kEndDepthRow, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::RowInput kStartDepth{kStartDepthRow, wb::Domain(wb::Need::NonNegative)};
// The taper-ball end mill, with the domains every end mill has (layout/end_mill.hpp); the cutter's
// shape is checked by its construction. A tip with a flat that the tool angle tilts above its
// corner rounds leaves out the tip sections it has none of; the path does not depend on it.
inline constexpr EndMillRows kEndMill =
    endMillRows(kNoseRadiusRow, kTipDiameterRow, kTaperAngleRow, kFluteLengthRow, kToolLengthRow, kShoulderAngleRow,
                kShankDiameterRow, kHolderDiameterRow);
// The Z step of the approach's tool sections, in column J (kApproachSectionStepColumn) for both
// flanks: its size sets their spacing, its sign the direction they are drawn in; 0 steps nowhere.
inline constexpr wb::RowInput kApproachSectionStep{kApproachSectionStepRow, wb::Domain(wb::Need::NonZero)};

// The section at an axial position.
inline constexpr std::string_view kHand = "C3";  // "RH" / "LH" (layout/selectors.hpp)
// The axial distance of the section plane: any number is read; one outside kAxialPositionRange (a
// negative one) is refused by the section by its cell, which also puts it back to 0.
inline constexpr wb::CellInput kAxialPosition{"R4", wb::Domain()};
inline constexpr wb::Domain kAxialPositionRange = wb::Domain::atLeast(0);
inline constexpr std::string_view kLeftMachining = "C15";
inline constexpr std::string_view kRightMachining = "D15";
inline constexpr std::string_view kLeftOption = "OptionButton_L";
inline constexpr std::string_view kRightOption = "OptionButton_R";

// The flank offset of the tooth-space profile points, normal to each flank (positive widens the
// space): any number that leaves a space and a tooth on the base circle, checked with the gear.
inline constexpr wb::CellInput kFlankOffset{"J4", wb::Domain()};

// The values of the flank chosen by the option buttons: its tool number and its working pair,
// with one store per flank that keeps the other flank's pair meanwhile.
inline constexpr std::string_view kLeftTool = "C6";
inline constexpr std::string_view kRightTool = "D6";
inline constexpr std::string_view kChosenTool = "W6";
inline constexpr std::string_view kWorkingFirst = "W7";
inline constexpr std::string_view kWorkingSecond = "W8";
inline constexpr std::string_view kLeftStoreFirst = "V15";
inline constexpr std::string_view kLeftStoreSecond = "V16";
inline constexpr std::string_view kRightStoreFirst = "W15";
inline constexpr std::string_view kRightStoreSecond = "W16";

// The chart objects by number on the sheet, and the series that the sheet's series button
// shows and hides on both.
inline constexpr int16_t kFlankChartNumber = 1;
inline constexpr int16_t kSectionChartNumber = 2;
inline constexpr int32_t kToggledSeries = 6;

// The path series of the flank chart: the left flank's kinds from series 9, the right flank's
// the same kinds from series 13; the section chart shows the first two kinds of each flank, the
// left's from series 9 and the right's from series 11.
inline constexpr int32_t kLeftPathSeries = 9;
inline constexpr int32_t kRightPathSeries = 13;
inline constexpr int32_t kSectionPathKinds = 2;
inline constexpr int32_t kSectionLeftPathSeries = 9;
inline constexpr int32_t kSectionRightPathSeries = 11;

}  // namespace zel::layout::chamfer_x
