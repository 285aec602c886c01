// wsChamferB: the input sheet of the ball-end-mill deburring. One column per flank (C left, D
// right), the fillet start diameter in C4 for both, and the chart "グラフ 1" of the path in the
// gear's transverse plane.
#pragma once

#include <cstdint>
#include <string_view>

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

// Rows of a flank column: the path settings ...
inline constexpr int64_t kMachiningRow = 15;  // "あり" / "なし": paints the flank's table row
inline constexpr int64_t kTiltAngleRow = 16;  // also the tool angle of the coordinate table
inline constexpr int64_t kAxisModeRow = 17;   // "C-X", "C-Y-(X)" or "X-Y"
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
