// wsThicknessConversion: the tooth-thickness conversion sheet. The user enters a value of one kind
// in C13 (with its ball diameter or number of teeth spanned in C14) under the kind in C12; the
// sheet's formulas convert it into the other kinds (G11 to J15). F20 holds the kind of the gear
// sheet, whose converted value goes back to wsHobGeneration.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::thickness_conversion {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsThicknessConversion];

inline constexpr std::string_view kThicknessKind = "F20";  // text, a kind of wsHobGeneration C9

// The value entered on this sheet: its kind, the labels of its two rows, its parameter cell.
inline constexpr std::string_view kEnteredKind = "C12";  // text
inline constexpr std::string_view kValueLabel = "B13";
inline constexpr std::string_view kParameterLabel = "B14";
inline constexpr std::string_view kParameter = "C14";  // ball diameter or teeth spanned

// The converted values (results of the sheet's formulas).
inline constexpr std::string_view kNormalShift = "G11";
inline constexpr std::string_view kTransverseShift = "G12";
inline constexpr std::string_view kOverBallDistance = "G13";
inline constexpr std::string_view kBallDiameter = "J13";
inline constexpr std::string_view kSpanMeasurement = "G15";
inline constexpr std::string_view kTeethSpanned = "J15";

}  // namespace zel::layout::thickness_conversion
