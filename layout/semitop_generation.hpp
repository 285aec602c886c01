// wsSemitopGeneration: the input sheet of the semitopping (the tip chamfer that a hob's tip
// chamfer would generate). One input column (C, the column the sheet button passes); the hob's
// chamfer angle is always read from C19, whatever the input column.
#pragma once

#include <cstdint>
#include <string_view>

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

// The hob's tip-chamfer angle: this fixed cell.
inline constexpr std::string_view kHobChamferAngle = "C19";

}  // namespace zel::layout::semitop_generation
