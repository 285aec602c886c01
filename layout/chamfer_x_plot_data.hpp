// wsChamferXPlotData: the point lists behind the charts of the radial-approach chamfer, from row 7,
// and the chart series bound to them.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_x_plot_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferXPlotData];

inline constexpr int64_t kFirstRow = 7;
inline constexpr int64_t kLastClearedRow = 900000;

// The three outlines of the end mill, shared by both flanks: BG:BH, BI:BJ, BK:BL.
inline constexpr int64_t kOutlineColumn = 59;
inline constexpr int64_t kTiltedOutlineColumn = 61;
inline constexpr int64_t kProjectedOutlineColumn = 63;

// The tooth profiles turned to an axial position (two columns each).
inline constexpr int16_t kTurnedProfileColumns[3] = {40, 42, 44};
// The tooth-space profile points: AU:AV from row 7; the clearing reaches row 9000.
inline constexpr int64_t kProfilePointsColumn = 47;
inline constexpr std::string_view kProfilePointsCleared = "AU7:AV9000";

// The columns of one flank and the series bound to them.
struct FlankColumns {
    int64_t pathColumn;              // 7 columns of the path
    int64_t circlesColumn;           // ball circles
    int64_t involuteSectionsColumn;  // tip sections at the involute points, full calculation
    int64_t approachSectionsColumn;  // tip sections along the approach, full calculation
    int64_t sectionInvoluteColumn;   // the same two in section mode
    int64_t sectionApproachColumn;
    int64_t approachCopiesColumn;  // outline copies at the approach points (first of 4 columns)
    int64_t involuteCopiesColumn;  // outline copies at the involute points
    // series of chart 1 of wsChamferX
    int32_t pathSeries, circlesSeries, involuteSectionsSeries, approachSectionsSeries;
    // series of chart 2 of wsChamferX
    int32_t sectionInvoluteSeries, sectionApproachSeries;
    // series of the chart of wsChamferXCoordinates
    int32_t approachCopiesSeries, involuteCopiesSeries;
};
inline constexpr FlankColumns kLeftFlank{2, 17, 22, 31, 26, 35, 50, 52, 11, 12, 9, 10, 9, 10, 6, 5};
inline constexpr FlankColumns kRightFlank{9, 19, 24, 33, 28, 37, 54, 56, 15, 16, 13, 14, 11, 12, 9, 8};

}  // namespace zel::layout::chamfer_x_plot_data
