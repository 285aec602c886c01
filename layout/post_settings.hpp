// The post-processor settings sheet wsPostSettings: the setting that the NC output settings form
// copies here (controller type, axes, sub-program O-numbers, macro variable names) and the labels
// of the NC steps.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/input_cells.hpp"
#include "zelcore/host.hpp"

namespace zel::layout::post_settings {

inline constexpr const char* kSheet = "wsPostSettings";
// The setting as the messages name it.
inline constexpr std::string_view kSheetLabel = "NC出力設定";

// Output of the NC file: "%" lines at its start and end, "O" before its number (yes/no), and its
// extension without the point.
inline constexpr const char* kHeadPercent = "M6";
inline constexpr const char* kEndPercent = "M7";
inline constexpr const char* kFileNamePrefixO = "M8";
inline constexpr const char* kFileExtension = "M9";

// The controller type: written to L10:M10 as one range, read from L10.
inline constexpr const char* kControllerType = "L10";
inline constexpr const char* kControllerTypeCells = "L10:M10";

// Step labels: process labels in column X, flank labels in column Y.
inline constexpr const char* kPositionCheckLabel = "X6";
inline constexpr const char* kAxialLabel = "X7";
inline constexpr const char* kAxialLeftLabel = "Y7";
inline constexpr const char* kAxialRootLabel = "Y8";
inline constexpr const char* kAxialRightLabel = "Y9";
inline constexpr const char* kRadialLabel = "X10";
inline constexpr const char* kRadialLeftLabel = "Y10";
inline constexpr const char* kRadialRightLabel = "Y11";
inline constexpr const char* kBallLabel = "X12";
inline constexpr const char* kBallLeftLabel = "Y12";
inline constexpr const char* kBallRightLabel = "Y13";
inline constexpr const char* kTipChamferLabel = "X14";
// Each label is written into the program's comments: a text without the program's syntax
// (wb::kCommentSyntax), read with InputReader::commentText; the twelve stated as comment texts.
inline constexpr wb::CommentInput kStepLabels[] = {{kPositionCheckLabel}, {kAxialLabel},       {kAxialLeftLabel},
                                                   {kAxialRootLabel},     {kAxialRightLabel},  {kRadialLabel},
                                                   {kRadialLeftLabel},    {kRadialRightLabel}, {kBallLabel},
                                                   {kBallLeftLabel},      {kBallRightLabel},   {kTipChamferLabel}};

// Axes: address letters L15..L18, diameter values L19, directions M15..M18 ("＋" / "－").
inline constexpr const char* kAxisLetter1 = "L15";
inline constexpr const char* kAxisLetter2 = "L16";
inline constexpr const char* kAxisLetter3 = "L17";
inline constexpr const char* kAxisLetter4 = "L18";
inline constexpr const char* kIsDiameter = "L19";
inline constexpr const char* kAxisSign1 = "M15";
inline constexpr const char* kAxisSign2 = "M16";
inline constexpr const char* kAxisSign3 = "M17";
inline constexpr const char* kAxisSign4 = "M18";
// A direction is "＋" or "－" (full width), nothing else: an axis without one would be written as 0.
inline constexpr std::string_view kAxisPlus = "＋";
inline constexpr std::string_view kAxisMinus = "－";
inline constexpr std::string_view kAxisSignWords[] = {kAxisPlus, kAxisMinus};
inline constexpr wb::Choice kAxisSign{kAxisSignWords};
inline constexpr wb::ChoiceInput kAxisSign1Input{kAxisSign1, kAxisSign};
inline constexpr wb::ChoiceInput kAxisSign2Input{kAxisSign2, kAxisSign};
inline constexpr wb::ChoiceInput kAxisSign3Input{kAxisSign3, kAxisSign};
inline constexpr wb::ChoiceInput kAxisSign4Input{kAxisSign4, kAxisSign};
// L19 is a truth value (TRUE / FALSE as the settings form's check box writes it, or the text "True"
// / "False" of a setting copied from the database): read with InputReader::truth.
inline constexpr wb::TruthInput kIsDiameterInput{kIsDiameter};

// O-numbers of the machine-side sub-programs.
inline constexpr const char* kBeginningOfProgram = "L24";
inline constexpr const char* kPrecalculation = "L25";
inline constexpr const char* kBeginningOfProcessing = "L26";
inline constexpr const char* kToothProcessSequenceDecision = "L27";
inline constexpr const char* kEndOfProcessing = "L28";
inline constexpr const char* kEndOfProgram = "L29";
// Each is "O" and its digits, which the program's call writes as its P-word.
inline constexpr wb::Domain kSubProgramNumber = wb::Domain::atLeast(1).whole();
inline constexpr wb::WordForm kONumber{"O", {}, wb::kNcWordDigits};
inline constexpr wb::CellInput kBeginningOfProgramInput{kBeginningOfProgram, kSubProgramNumber, {}, kONumber};
inline constexpr wb::CellInput kPrecalculationInput{kPrecalculation, kSubProgramNumber, {}, kONumber};
inline constexpr wb::CellInput kBeginningOfProcessingInput{kBeginningOfProcessing, kSubProgramNumber, {}, kONumber};
inline constexpr wb::CellInput kToothProcessSequenceDecisionInput{
    kToothProcessSequenceDecision, kSubProgramNumber, {}, kONumber};
inline constexpr wb::CellInput kEndOfProcessingInput{kEndOfProcessing, kSubProgramNumber, {}, kONumber};
inline constexpr wb::CellInput kEndOfProgramInput{kEndOfProgram, kSubProgramNumber, {}, kONumber};
// The same six, each written as one two-cell range (program start to program end).
inline constexpr const char* kSubProgramCells[6] = {"L24:M24", "L25:M25", "L26:M26", "L27:M27", "L28:M28", "L29:M29"};

// Macro variable names: name N in row kMacroFirstRow + N of column R.
inline constexpr int64_t kMacroColumn = 18;  // R
inline constexpr int64_t kMacroFirstRow = 6;
inline constexpr int32_t kMacroCount = 31;
// Name 10 (R16) belongs to the workbook: no writer of the setting touches it.
inline constexpr int32_t kMacroNotWritten = 10;
// A name that the program writes is a variable of the controller, "#" and its number (from 1).
inline constexpr wb::ColumnInput kMacroName{
    kMacroColumn, wb::Domain::atLeast(1).whole(), {}, wb::WordForm{"#", {}, wb::kNcWordDigits}};

// The cells of the setting that the NC program is written from (readNcSettings): the axis letters
// and the diameter switch L15 to L19, the directions M15 to M18, the sub-programs L24 to L29 and
// the macro variable names R6 to R36. Besides them the creation reads the controller type and the
// step labels; the file output reads M6 to M9 when it writes.
inline constexpr host::CellRange kNcSettingCells[] = {
    {15, 12, 19, 12},
    {15, 13, 18, 13},
    {24, 12, 29, 12},
    {kMacroFirstRow, kMacroColumn, kMacroFirstRow + kMacroCount - 1, kMacroColumn}};

// The macro variable names that the sheet's own button offers the settings form: name N in row
// kMacroFirstRow + N of column S. The workbook supplies them; S16, like R16, goes nowhere.
inline constexpr int64_t kOfferedMacroColumn = 19;  // S

}  // namespace zel::layout::post_settings
