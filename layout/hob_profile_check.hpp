// wsHobProfileCheck: the hob profile check sheet. Its inputs D5 to D17 take the module, the
// pressure angle and the eleven hob cells of the gear/hob sheet; K11 and K12 are the diameter at
// which the tip chamfer is to start on the gear and the chamfer height found for it; X5:Y9 hold
// the two marker lines at plus and minus half a pitch. The rack outline it draws lies on
// wsHobGenerationData, B4:C100.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::hob_profile_check {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobProfileCheck];
// The sheet as the messages of its drawing and search name it.
inline constexpr std::string_view kSheetLabel = "ホブ歯形確認";

inline constexpr std::string_view kNormalModule = "D5";
inline constexpr std::string_view kPressureAngle = "D6";
// D7 to D17: the hob cells C19 to C29 of wsHobGeneration, in their order.
inline constexpr int64_t kHobFirstRow = 7;
inline constexpr int64_t kInputColumn = 4;  // D
inline constexpr std::string_view kAddendum = "D7";
inline constexpr std::string_view kToothThickness = "D8";
inline constexpr std::string_view kWholeDepth = "D9";
inline constexpr std::string_view kTipRadius = "D10";
inline constexpr std::string_view kChamferFlag = "D11";  // "あり" / "なし", text
inline constexpr std::string_view kChamferHeight = "D12";
inline constexpr std::string_view kChamferAngle = "D13";
inline constexpr std::string_view kProtuberanceFlag = "D14";  // "あり" / "なし", text
inline constexpr std::string_view kProtuberanceAmount = "D15";
inline constexpr std::string_view kProtuberanceAngle = "D16";
inline constexpr std::string_view kProtuberanceHeight = "D17";
// D5:D17 in order: what goes back to C6, C7 and C19:C29 of wsHobGeneration.
inline constexpr int64_t kInputFirstRow = 5;
inline constexpr int64_t kInputLastRow = 17;

// The chamfer-height search: the diameter asked for (input) and the height found (result).
inline constexpr std::string_view kChamferStartDiameter = "K11";
inline constexpr std::string_view kChamferHeightResult = "K12";

// The marker lines, two points each: left (X5, Y5)-(X6, Y6), right (X8, Y8)-(X9, Y9). Row 7
// stays empty to part the two lines.
inline constexpr std::string_view kLeftMarkerLowX = "X5";
inline constexpr std::string_view kLeftMarkerLowY = "Y5";
inline constexpr std::string_view kLeftMarkerHighX = "X6";
inline constexpr std::string_view kLeftMarkerHighY = "Y6";
inline constexpr std::string_view kRightMarkerLowX = "X8";
inline constexpr std::string_view kRightMarkerLowY = "Y8";
inline constexpr std::string_view kRightMarkerHighX = "X9";
inline constexpr std::string_view kRightMarkerHighY = "Y9";
// The marker lines reach this many modules above and below the datum line.
inline constexpr double kMarkerHalfHeightModules = 10.0;

// The sheet's chart: chart object 1.
inline constexpr int32_t kChartNumber = 1;

// The outline's cells on wsHobGenerationData: x in B, y in C, rows 4 to 100.
inline constexpr std::string_view kOutlineCells = "B4:C100";
inline constexpr std::string_view kOutlineX = "B4:B100";
inline constexpr std::string_view kOutlineY = "C4:C100";
// The outline's step along the tip arc, degrees.
inline constexpr double kOutlineStepDegrees = 5.0;

}  // namespace zel::layout::hob_profile_check
