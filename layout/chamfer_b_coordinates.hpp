// wsChamferBCoordinates: the coordinate tables of the ball end-mill deburring (the NC generator
// reads them).
#pragma once

#include <cstdint>
#include <string_view>

#include "layout/coordinate_table.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_b_coordinates {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferBCoordinates];

// C, Y, X, Z of each flank from row 8; the tool angle in row 5.
inline constexpr CoordinateTable kLeftFlank{kCodeName, 2};   // B:E
inline constexpr CoordinateTable kRightFlank{kCodeName, 6};  // F:I

}  // namespace zel::layout::chamfer_b_coordinates
