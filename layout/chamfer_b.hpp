// wsChamferB: the input sheet of the ball-end-mill deburring. One column per flank (C left, D
// right), the fillet start diameter in C4 for both, and the chart "グラフ 1" of the path in the
// gear's transverse plane.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/input_cells.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"
#include "layout/end_mill.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_b {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferB];
// The sheet as the messages of its calculation name it.
inline constexpr std::string_view kSheetLabel = "ボールエンドミルバリ取り";
inline constexpr std::string_view kChartName = "グラフ 1";

inline constexpr int16_t kLeftColumn = 3;   // C
inline constexpr int16_t kRightColumn = 4;  // D

// The helix hand of the gear, one of the four cells that keep it (unlocked).
inline constexpr std::string_view kHelixHand = "C3";

// The fillet start diameter, one cell for both flanks: C4.
inline constexpr int64_t kFilletDiameterRow = 4;
inline constexpr int64_t kFilletDiameterColumn = 3;
inline constexpr std::string_view kFilletDiameter = "C4";  // the same cell by its address
// A diameter. Against the gear (the calculation): on or outside the base circle, where the
// fillet part's roll length exists, and not above the start diameter.
inline constexpr wb::CellInput kFilletDiameterInput{kFilletDiameter, wb::Domain(wb::Need::Positive)};

// Rows of a flank column: the path settings ...
inline constexpr int64_t kMachiningRow = 15;  // "あり" / "なし": paints the flank's table row
// A machining switch holds one of the words it offers, or nothing (not machined).
inline constexpr wb::Choice kMachining{kMachiningWords, true};
inline constexpr wb::RowChoice kMachiningInput{kMachiningRow, kMachining};
inline constexpr int64_t kTiltAngleRow = 16;  // also the tool angle of the coordinate table
inline constexpr int64_t kAxisModeRow = 17;   // "C-X", "C-Y-(X)" or "X-Y"
inline constexpr wb::RowChoice kAxisModeInput{kAxisModeRow, kAxisMode};
inline constexpr int64_t kPathOffsetRow = 18;
inline constexpr int64_t kCutDepthRow = 19;
inline constexpr int64_t kStartDiameterRow = 20;  // tip side
inline constexpr int64_t kPathPitchRow = 21;      // roll length per step
// ... and the ball end mill.
inline constexpr int64_t kToolLengthRow = 23;
inline constexpr int64_t kHolderDiameterRow = 24;
inline constexpr int64_t kNoseRadiusRow = 25;
inline constexpr int64_t kTipDiameterRow = 26;
inline constexpr int64_t kTaperAngleRow = 27;
inline constexpr int64_t kFluteLengthRow = 28;
inline constexpr int64_t kShoulderAngleRow = 29;
inline constexpr int64_t kShankDiameterRow = 30;

// The two flanks' tables, joined by connecting moves in one step of the NC program: in one axis
// mode, set by each column's cell.
inline constexpr TableInputs kLeftFlankInputs{
    kCodeName, kSheetLabel, {kAxisModeRow, kLeftColumn}, {kTiltAngleRow, kLeftColumn}};
inline constexpr TableInputs kRightFlankInputs{
    kCodeName, kSheetLabel, {kAxisModeRow, kRightColumn}, {kTiltAngleRow, kRightColumn}};

// The numeric cells of a flank column, each with its domain. What depends on the gear or the end
// mill is checked by the calculation after reading.
// The tool axis tilted from the gear axis: at ±90° it lies in the end face, and the tool angle of
// the program turns past the face.
inline constexpr wb::RowInput kTiltAngle{kTiltAngleRow, wb::Domain::above(-90).below(90)};
// How far the ball's section at the end face reaches into the flank. Against the depth and the
// ball: no further off the flank than the ball reaches; a centre below the end face stays off the
// tooth, one on or above it keeps the tooth's edge inside the section (up to twice its radius).
inline constexpr wb::RowInput kPathOffset{kPathOffsetRow, wb::Domain(wb::Need::Number)};
// The depth of the ball's tip below the end face: a ball that does not enter the face cuts
// nothing. Against the ball: at most its diameter, where its section at the face closes.
inline constexpr wb::RowInput kCutDepth{kCutDepthRow, wb::Domain::above(0)};
// A diameter. Against the gear: on or outside the base circle and the fillet start diameter, and
// not above the outside diameter (the path starts on the flank).
inline constexpr wb::RowInput kStartDiameter{kStartDiameterRow, wb::Domain(wb::Need::Positive)};
// The roll length per step: 0 would never move along the flank. Against the gear: steps that the
// flank's 200 and the charts of the path hold.
inline constexpr wb::RowInput kPathPitch{kPathPitchRow, wb::Domain(wb::Need::Positive)};
// The ball end mill of the column.
inline constexpr EndMillRows kEndMill =
    endMillRows(kNoseRadiusRow, kTipDiameterRow, kTaperAngleRow, kFluteLengthRow, kToolLengthRow, kShoulderAngleRow,
                kShankDiameterRow, kHolderDiameterRow);

// Series of the chart bound to a flank's plot columns.
struct Series {
    int32_t plane;    // the path in the transverse plane
    int32_t circles;  // the ball's sections
};
inline constexpr Series kLeftFlankSeries{1, 2};
inline constexpr Series kRightFlankSeries{3, 4};
// The series that the sheet's series button shows and hides.
inline constexpr int32_t kToggledSeries = 10;
// The chart object's number on the sheet (the range and fit buttons).
inline constexpr int16_t kChartNumber = 1;

}  // namespace zel::layout::chamfer_b
