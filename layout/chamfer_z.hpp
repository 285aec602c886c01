// wsChamferZ: the input sheet of the axial-approach chamfer. One column per process (C left
// flank, D root, E right flank); the root process also reads the start values of C and E.
#pragma once

#include <cstdint>
#include <string_view>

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

// Path settings of a column.
inline constexpr int64_t kTiltAngleRow = 16;
inline constexpr int64_t kAxisModeRow = 17;  // "C-X", "C-Y-(X)" or "X-Y"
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
