// wsHobGeneration: the gear and hob sheet. Its gear cells (C5 to C13, F11, S11) are the gear of
// every process sheet; readGearCells is the one reader of them.
#pragma once

#include <string_view>

#include "core/convert.hpp"
#include "host/workbook.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::hob_generation {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobGeneration];

inline constexpr std::string_view kTeeth = "C5";
inline constexpr std::string_view kNormalModule = "C6";
inline constexpr std::string_view kPressureAngle = "C7";
inline constexpr std::string_view kHelixAngle = "C8";
inline constexpr std::string_view kThicknessKind = "C9";  // text
inline constexpr std::string_view kThicknessValue = "C10";
inline constexpr std::string_view kMeasuringParameter = "C12";
inline constexpr std::string_view kTipDiameter = "C13";
inline constexpr std::string_view kProfileShift = "F11";  // the normal profile shift coefficient
inline constexpr std::string_view kRootDiameter = "S11";

inline wb::Sheet sheet() { return wb::sheet(kCodeName); }

// The gear cells C5, C6, C7, C8, C9 (text), C10, C12, read in this order onto the gear's
// fields (teeth, normalModule, normalPressureAngle, helixAngle, thicknessKind, thicknessValue,
// measuringParameter). A cell that is no number fails at its turn: the fields before it are set.
template <class Gear>
void readGearCells(const wb::Sheet& s, Gear& gear) {
    gear.teeth = core::toDouble(s.range(kTeeth));
    gear.normalModule = core::toDouble(s.range(kNormalModule));
    gear.normalPressureAngle = core::toDouble(s.range(kPressureAngle));
    gear.helixAngle = core::toDouble(s.range(kHelixAngle));
    gear.thicknessKind = core::toText(s.range(kThicknessKind));
    gear.thicknessValue = core::toDouble(s.range(kThicknessValue));
    gear.measuringParameter = core::toDouble(s.range(kMeasuringParameter));
}
template <class Gear>
void readGearCells(Gear& gear) {
    readGearCells(sheet(), gear);
}

// The outside diameter a process works to: the tip diameter C13, plus a margin where the process
// takes one (0: C13 as it stands).
double readOutsideDiameter(double margin = 0.0);
double readOutsideDiameter(const wb::Sheet& s, double margin = 0.0);
// The root diameter S11.
double readRootDiameter();
double readNumber(std::string_view a1);

}  // namespace zel::layout::hob_generation
