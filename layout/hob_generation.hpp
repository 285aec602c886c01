// The gear/hob sheet wsHobGeneration: the gear and hob input cells, the two measuring-circle
// diameters, the results S5 to S11, its chart and the over-ball button; and the readers of its
// two selector texts (tooth-thickness kind, "あり" / "なし").
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::layout::hob_generation {

inline constexpr std::string_view kSheet = "wsHobGeneration";

// ---- gear inputs -------------------------------------------------------------------------------
inline constexpr std::string_view kTeeth = "C5";
inline constexpr std::string_view kNormalModule = "C6";          // also the hob's module
inline constexpr std::string_view kNormalPressureAngle = "C7";   // degrees; also the hob's
inline constexpr std::string_view kHelixAngle = "C8";            // degrees
inline constexpr std::string_view kThicknessKind = "C9";         // selector text, see ThicknessKind
inline constexpr std::string_view kThicknessValue = "C10";       // at cutting
inline constexpr std::string_view kFinishedThicknessValue = "C11";
inline constexpr std::string_view kMeasuringParameter = "C12";   // ball diameter or teeth spanned
inline constexpr std::string_view kOutsideDiameter = "C13";

// ---- hob inputs --------------------------------------------------------------------------------
inline constexpr std::string_view kRollStepNumerator = "C17";    // fraction of one angular pitch
inline constexpr std::string_view kRollStepDenominator = "C18";
inline constexpr std::string_view kHobAddendum = "C19";
inline constexpr std::string_view kHobToothThickness = "C20";
inline constexpr std::string_view kHobWholeDepth = "C21";
inline constexpr std::string_view kHobTipRadius = "C22";
inline constexpr std::string_view kHobChamferFlag = "C23";       // "あり" / "なし"
inline constexpr std::string_view kHobChamferHeight = "C24";
inline constexpr std::string_view kHobChamferAngle = "C25";
inline constexpr std::string_view kHobProtuberanceFlag = "C26";  // "あり" / "なし"
inline constexpr std::string_view kHobProtuberanceAmount = "C27";
inline constexpr std::string_view kHobProtuberanceAngle = "C28";
inline constexpr std::string_view kHobProtuberanceHeight = "C29";

// ---- measuring circles (diameters, 0 = none) -----------------------------------------------------
inline constexpr std::string_view kMeasuringDiameter1 = "S17";
inline constexpr std::string_view kMeasuringDiameter2 = "S18";

// ---- results -----------------------------------------------------------------------------------
inline constexpr std::string_view kChamferStartDiameter = "S5";
inline constexpr std::string_view kToothThicknessAtOutside = "S6";
inline constexpr std::string_view kChamferDepth = "S7";          // radial depth of the tip chamfer
inline constexpr std::string_view kFlankStockAtOutside = "S8";   // taken off each flank at C13
inline constexpr std::string_view kUndercut = "S9";              // "あり" / "なし"
inline constexpr std::string_view kFormDiameter = "S10";
inline constexpr std::string_view kRootDiameter = "S11";

// ---- chart and controls ------------------------------------------------------------------------
inline constexpr std::string_view kChart = "グラフ 1";
inline constexpr int32_t kSeriesRackPositions = 1;     // F:G of wsHobGenerationData
inline constexpr int32_t kSeriesGeneratedProfile = 2;  // V:W
inline constexpr int32_t kSeriesFinishedSpace = 7;     // X:Y
inline constexpr std::string_view kOverBallButton = "CommandButton_obdOnOff";

// ---- selector texts ------------------------------------------------------------------------------
// The tooth-thickness kinds of C9, compared byte for byte (half-width katakana included).
enum class ThicknessKind { NormalShift, TransverseShift, OverBall, Span, PitchArc, Unknown };

inline constexpr std::string_view kKindNormalShift = "歯直転位係数";
inline constexpr std::string_view kKindTransverseShift = "軸直転位係数";
inline constexpr std::string_view kKindOverBall = "OBD";
inline constexpr std::string_view kKindSpan = "ﾏﾀｷﾞ歯厚";
inline constexpr std::string_view kKindPitchArc = "ﾋﾟｯﾁ円上円弧歯厚";

constexpr ThicknessKind parseThicknessKind(std::string_view text) {
    if (text == kKindNormalShift) return ThicknessKind::NormalShift;
    if (text == kKindTransverseShift) return ThicknessKind::TransverseShift;
    if (text == kKindOverBall) return ThicknessKind::OverBall;
    if (text == kKindSpan) return ThicknessKind::Span;
    if (text == kKindPitchArc) return ThicknessKind::PitchArc;
    return ThicknessKind::Unknown;
}

// A yes/no setting ("あり" / "なし"); any other text is neither.
enum class YesNo { Yes, No, Other };

inline constexpr std::string_view kYes = "あり";
inline constexpr std::string_view kNo = "なし";

constexpr YesNo parseYesNo(std::string_view text) {
    if (text == kYes) return YesNo::Yes;
    if (text == kNo) return YesNo::No;
    return YesNo::Other;
}

}  // namespace zel::layout::hob_generation
