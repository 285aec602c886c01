// wsSemitopCoordinates: the tip-chamfer point of the semitopping. B5 holds the tool angle (0);
// row 8 the chamfer point (C in B8, Y in C8, X in D8) and its mirror for the other flank (E8:G8).
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::semitop_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates];

inline constexpr const char* kToolAngle = "B5";
inline constexpr int64_t kPointRow = 8;
inline constexpr int64_t kPointColumn = 2;       // B: C, then Y (C8) and X (D8)
inline constexpr int32_t kPointValues = 3;
inline constexpr int64_t kMirrorPointColumn = 5;  // E:G, not read by the NC generator

}  // namespace zel::layout::semitop_coordinates
