// wsChamferBCoordinates: the coordinate tables of the ball-end-mill deburring (the NC generator
// reads them) and its chart "グラフ 1" (the table's path and the end-mill outlines).
#pragma once

#include <cstdint>
#include <string_view>

#include "layout/coordinate_table.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_b_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferBCoordinates];
inline constexpr std::string_view kChartName = "グラフ 1";
inline constexpr int16_t kChartNumber = 1;  // the chart object's number on the sheet

// C, Y, X, Z of each flank from row 8; the tool angle (the tilt of row 16) in row 5.
inline constexpr CoordinateTable kLeftFlank{kCodeName, 2};   // B:E
inline constexpr CoordinateTable kRightFlank{kCodeName, 6};  // F:I

// Series of the chart: the table's Y over X, and the end-mill outlines of the plot data.
struct Series {
    int32_t table;
    int32_t outline;
};
inline constexpr Series kLeftFlankSeries{5, 6};
inline constexpr Series kRightFlankSeries{7, 8};

}  // namespace zel::layout::chamfer_b_coordinates
