// wsSemitopCoordinates: the coordinate row of the semitopping, which the NC generator reads. Row 5
// of the first column holds the tool angle 0; row 8 the end mill's position at the tip chamfer
// (C in degrees, Y across the tooth, X as a radius) and, in the next three columns, its mirror for
// the other flank. The generator reads B5 and B8:D8.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::semitop_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates];
inline constexpr std::string_view kChartName = "グラフ 1";

inline constexpr int64_t kToolAngleRow = 5;
inline constexpr int64_t kPointRow = 8;
// C, Y, X of the point, then of its mirror.
inline constexpr int32_t kRowColumns = 6;
inline constexpr double kToolAngle = 0;

// What a new calculation clears before it writes (the row and anything below it).
inline constexpr std::string_view kRowsCleared = "B8:G9000";
// What the result clearing empties: the point (C, Y, X) and the mirrored point.
inline constexpr std::string_view kPointCleared = "B8:D9000";
inline constexpr std::string_view kMirrorCleared = "E8:G9000";

}  // namespace zel::layout::semitop_coordinates
