// wsSemitopCoordinates: the tip-chamfer point of the semitopping, which the NC generator reads.
// B5 holds the tool angle (0); row 8 the end mill's position at the tip chamfer (C in degrees in
// B8, Y across the tooth in C8, X as a radius in D8) and its mirror for the other flank (E8:G8).
// The semitopping writes the row from its coordinate column (B from the sheet button); the
// generator reads B5 and B8:D8.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::semitop_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates];
// The tab name by which the navigation reaches the sheet.
inline constexpr std::string_view kTabName = "歯先面取り加工座標";
inline constexpr std::string_view kChartName = "グラフ 1";
inline constexpr int16_t kChartNumber = 1;  // the chart object's number on the sheet

inline constexpr const char* kToolAngle = "B5";
inline constexpr int64_t kToolAngleRow = 5;
inline constexpr double kToolAngleValue = 0;
inline constexpr int64_t kPointRow = 8;
inline constexpr int64_t kPointColumn = 2;  // B: C, then Y (C8) and X (D8)
inline constexpr int32_t kPointValues = 3;
// C, Y, X of the point, then of its mirror.
inline constexpr int32_t kRowColumns = 6;

// What a new calculation clears before it writes (the row and anything below it).
inline constexpr std::string_view kRowsCleared = "B8:G9000";
// What the result clearing empties: the point (C, Y, X) and the mirrored point.
inline constexpr std::string_view kPointCleared = "B8:D9000";
inline constexpr std::string_view kMirrorCleared = "E8:G9000";

}  // namespace zel::layout::semitop_coordinates
