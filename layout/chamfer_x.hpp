// wsChamferX: the input sheet of the radial-approach chamfer. One column per flank (C left, D
// right), the cells of the section at an axial position, and two charts.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::chamfer_x {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsChamferX];
// The sheet as the messages of its calculation name it.
inline constexpr std::string_view kSheetLabel = "歯側面面取（径方向アプローチ）";
inline constexpr std::string_view kFlankChartName = "グラフ 1";
inline constexpr std::string_view kSectionChartName = "グラフ 2";

inline constexpr int16_t kLeftColumn = 3;   // C
inline constexpr int16_t kRightColumn = 4;  // D

// Rows of a flank column.
inline constexpr int64_t kMachiningRow = 15;  // "あり" / "なし"
inline constexpr int64_t kToolAngleRow = 16;
inline constexpr int64_t kPitchAngleRow = 17;
inline constexpr int64_t kStartDiameterRow = 18;
inline constexpr int64_t kApproachStartZRow = 19;
inline constexpr int64_t kApproachXOffsetRow = 20;
inline constexpr int64_t kApproachStartCRow = 21;
inline constexpr int64_t kEndZRow = 22;
inline constexpr int64_t kStartZRow = 23;
inline constexpr int64_t kEndDepthRow = 24;
inline constexpr int64_t kStartDepthRow = 25;
inline constexpr int64_t kEndCRow = 26;
inline constexpr int64_t kStartCRow = 27;
// the end mill
inline constexpr int64_t kToolLengthRow = 29;
inline constexpr int64_t kHolderDiameterRow = 30;
inline constexpr int64_t kNoseRadiusRow = 31;  // also the ball radius of the path
inline constexpr int64_t kTipDiameterRow = 32;
inline constexpr int64_t kTaperAngleRow = 33;
inline constexpr int64_t kFluteLengthRow = 34;
inline constexpr int64_t kShoulderAngleRow = 35;
inline constexpr int64_t kShankDiameterRow = 36;
// The Z step of the tool sections along the approach: J36.
inline constexpr int64_t kApproachSectionStepRow = 36;
inline constexpr int64_t kApproachSectionStepColumn = 10;

// The section at an axial position.
inline constexpr std::string_view kHand = "C3";  // "RH" / "LH" (layout/selectors.hpp)
inline constexpr std::string_view kAxialPosition = "R4";
inline constexpr std::string_view kLeftMachining = "C15";
inline constexpr std::string_view kRightMachining = "D15";
inline constexpr std::string_view kLeftOption = "OptionButton_L";
inline constexpr std::string_view kRightOption = "OptionButton_R";

// The flank offset of the tooth-space profile points.
inline constexpr std::string_view kFlankOffset = "J4";

// The values of the flank chosen by the option buttons: its tool number and its working pair,
// with one store per flank that keeps the other flank's pair meanwhile.
inline constexpr std::string_view kLeftTool = "C6";
inline constexpr std::string_view kRightTool = "D6";
inline constexpr std::string_view kChosenTool = "W6";
inline constexpr std::string_view kWorkingFirst = "W7";
inline constexpr std::string_view kWorkingSecond = "W8";
inline constexpr std::string_view kLeftStoreFirst = "V15";
inline constexpr std::string_view kLeftStoreSecond = "V16";
inline constexpr std::string_view kRightStoreFirst = "W15";
inline constexpr std::string_view kRightStoreSecond = "W16";

// The chart objects by number on the sheet, and the series that the sheet's series button
// shows and hides on both.
inline constexpr int16_t kFlankChartNumber = 1;
inline constexpr int16_t kSectionChartNumber = 2;
inline constexpr int32_t kToggledSeries = 6;

// The path series of the flank chart: the left flank's kinds from series 9, the right flank's
// the same kinds from series 13; the section chart shows the first two kinds of each flank, the
// left's from series 9 and the right's from series 11.
inline constexpr int32_t kLeftPathSeries = 9;
inline constexpr int32_t kRightPathSeries = 13;
inline constexpr int32_t kSectionPathKinds = 2;
inline constexpr int32_t kSectionLeftPathSeries = 9;
inline constexpr int32_t kSectionRightPathSeries = 11;

}  // namespace zel::layout::chamfer_x
