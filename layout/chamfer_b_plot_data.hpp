// wsChamferBPlotData: the point lists behind the charts of the ball-end-mill deburring, from row 7:
// per flank the path in the transverse plane (two columns), the end-mill outlines (two columns)
// and the ball's sections (two columns, right after the outlines).
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_b_plot_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferBPlotData];

inline constexpr int64_t kFirstRow = 7;
inline constexpr int64_t kLastClearedRow = 900000;

struct Columns {
    int32_t plane;    // first of two
    int32_t outline;  // first of two
    int32_t circles;  // first of two: outline + 2
};
inline constexpr Columns kLeftFlank{2, 7, 9};     // B:C, G:H, I:J
inline constexpr Columns kRightFlank{4, 11, 13};  // D:E, K:L, M:N

}  // namespace zel::layout::chamfer_b_plot_data
