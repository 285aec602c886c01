// wsSemitopPlotData: the plot table behind the charts of the semitopping sheets, from row 7. With
// the plot column B of the sheet button: B:C the end mill's outline, D:E the leaned outline, F the
// C angle of the coordinate row, G:H the projected outline at the coordinate row and I:J its
// mirror, K:L the leaned outline at the chamfer point turned by its C angle and M:N its mirror,
// O:P the circle of the chamfer diameter, Q:R one tooth space up to the outside diameter.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::semitop_plot_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSemitopPlotData];

inline constexpr int64_t kFirstRow = 7;
// Columns of the table side by side (outlines, C, the two placed outlines with their mirrors).
inline constexpr int32_t kTableColumns = 13;
// Offsets from the plot column of the two point lists after the table.
inline constexpr int32_t kCircleOffset = 13;
inline constexpr int32_t kToothSpaceOffset = 15;

// What a new calculation clears before it writes.
inline constexpr std::string_view kTableCleared = "B7:R9000";
// What the result clearing empties: the two outlines placed at the point, and their mirrors.
inline constexpr std::string_view kPointOutlineCleared = "G7:H9000";
inline constexpr std::string_view kPointTurnedOutlineCleared = "K7:L9000";
inline constexpr std::string_view kMirrorOutlineCleared = "I7:J9000";
inline constexpr std::string_view kMirrorTurnedOutlineCleared = "M7:N9000";

}  // namespace zel::layout::semitop_plot_data
