// wsChamferZPlotData: the point lists behind the charts of the axial-approach chamfer, from row 7:
// per process two plane columns (x, y) and four outline columns (u, v, x, y).
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_z_plot_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferZPlotData];

inline constexpr int64_t kFirstRow = 7;
inline constexpr int64_t kLastClearedRow = 900000;

struct Columns {
    int32_t plane;    // first of two
    int32_t outline;  // first of four
};
inline constexpr Columns kLeftFlank{2, 9};
inline constexpr Columns kRoot{4, 13};
inline constexpr Columns kRightFlank{6, 17};

}  // namespace zel::layout::chamfer_z_plot_data
