// wsChamferZCoordinates: the coordinate tables of the axial-approach chamfer (the NC generator
// reads them) and its chart "グラフ 1" (one series per table, one per cutter outline).
#pragma once

#include <cstdint>
#include <string_view>

#include "layout/coordinate_table.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_z_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferZCoordinates];
inline constexpr std::string_view kChartName = "グラフ 1";
inline constexpr int16_t kChartNumber = 1;  // the chart object's number on the sheet

// C, Y, X, Z of each process from row 8; the tool angle (90 - tilt) in row 5.
inline constexpr CoordinateTable kLeftFlank{kCodeName, 2};    // B:E
inline constexpr CoordinateTable kRoot{kCodeName, 6};         // F:I
inline constexpr CoordinateTable kRightFlank{kCodeName, 10};  // J:M

// Series of the chart: the table's Y over X, and the cutter outlines of the plot data.
struct Series {
    int32_t table;
    int32_t outline;
};
inline constexpr Series kLeftFlankSeries{5, 6};
inline constexpr Series kRootSeries{7, 8};
inline constexpr Series kRightFlankSeries{9, 10};

}  // namespace zel::layout::chamfer_z_coordinates
