// wsChamferXCoordinates: the coordinate tables of the radial-approach chamfer (the NC generator
// reads them) and its chart "グラフ 1".
#pragma once

#include <cstdint>
#include <string_view>

#include "layout/coordinate_table.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_x_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferXCoordinates];
inline constexpr std::string_view kChartName = "グラフ 1";

// C, turned X, turned Y, Z of each flank from row 8; the tool angle in row 5.
inline constexpr CoordinateTable kLeftFlank{kCodeName, 2};   // B:E
inline constexpr CoordinateTable kRightFlank{kCodeName, 6};  // F:I

// The series of each table on the chart.
inline constexpr int32_t kLeftFlankSeries = 7;
inline constexpr int32_t kRightFlankSeries = 10;

}  // namespace zel::layout::chamfer_x_coordinates
