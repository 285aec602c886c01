// wsHobGeneration: the gear and hob sheet. Its gear cells (C5 to C13, F11, S11) are the gear of
// every process sheet; the read* functions below read them (and the hob cells) onto a gear or hob
// object for a computation. A module that needs one cell alone (the NC settings, the radial
// section, the chart scale, the sheet handlers, the job loads) reads it by its name here.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.hpp"
#include "core/words.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/record_cells.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::hob_generation {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobGeneration];

inline constexpr std::string_view kTeeth = "C5";
inline constexpr std::string_view kNormalModule = "C6";
inline constexpr std::string_view kPressureAngle = "C7";
inline constexpr std::string_view kHelixAngle = "C8";
inline constexpr std::string_view kThicknessKind = "C9";    // text
inline constexpr std::string_view kThicknessValue = "C10";  // at cutting
inline constexpr std::string_view kFinishedThicknessValue = "C11";
inline constexpr std::string_view kMeasuringParameter = "C12";
inline constexpr std::string_view kTipDiameter = "C13";
inline constexpr std::string_view kProfileShift = "F11";  // the normal profile shift coefficient
// The normal profile shift coefficient shown in F10, which the chamfer-height search of the
// profile check sheet takes.
inline constexpr std::string_view kShownProfileShift = "F10";
inline constexpr std::string_view kRootDiameter = "S11";

// ---- hob inputs --------------------------------------------------------------------------------
inline constexpr std::string_view kRollStepNumerator = "C17";  // fraction of one angular pitch
inline constexpr std::string_view kRollStepDenominator = "C18";
inline constexpr std::string_view kHobAddendum = "C19";
inline constexpr std::string_view kHobToothThickness = "C20";
inline constexpr std::string_view kHobWholeDepth = "C21";
inline constexpr std::string_view kHobTipRadius = "C22";
inline constexpr std::string_view kHobChamferFlag = "C23";  // "あり" / "なし"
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
inline constexpr std::string_view kChamferDepth = "S7";         // radial depth of the tip chamfer
inline constexpr std::string_view kFlankStockAtOutside = "S8";  // taken off each flank at C13
inline constexpr std::string_view kUndercut = "S9";             // "あり" / "なし"
inline constexpr std::string_view kFormDiameter = "S10";

// ---- chart and controls ------------------------------------------------------------------------
inline constexpr std::string_view kChart = "グラフ 1";
inline constexpr int32_t kSeriesRackPositions = 1;     // F:G of wsHobGenerationData
inline constexpr int32_t kSeriesGeneratedProfile = 2;  // V:W
inline constexpr int32_t kSeriesFinishedSpace = 7;     // X:Y
inline constexpr std::string_view kOverBallButton = "CommandButton_obdOnOff";

// ---- the sheet's own module: labels, suggested hob values, chart series ------------------------
inline constexpr std::string_view kCuttingValueLabel = "B10";
inline constexpr std::string_view kFinishedValueLabel = "B11";
inline constexpr std::string_view kMeasuringParameterLabel = "B12";
// The hob values the sheet's formulas suggest: addendum, tooth thickness, whole depth, tip radius.
inline constexpr std::string_view kSuggestedAddendum = "F19";
inline constexpr std::string_view kSuggestedToothThickness = "F20";
inline constexpr std::string_view kSuggestedWholeDepth = "F21";
inline constexpr std::string_view kSuggestedTipRadius = "F22";
// Series 10 to 13 of the chart: defined by the workbook, filled by no procedure.
inline constexpr int32_t kSeriesGroupFirst = 10;
inline constexpr int32_t kSeriesGroupLast = 13;
inline constexpr int32_t kChartNumber = 1;  // the chart object's number on the sheet

// ---- selector texts ------------------------------------------------------------------------------
// The tooth-thickness kinds of C9, compared byte for byte (half-width katakana included).
enum class ThicknessKind { NormalShift, TransverseShift, OverBall, Span, PitchArc, Unknown };

inline constexpr std::string_view kKindNormalShift = core::kKindNormalShift;
inline constexpr std::string_view kKindTransverseShift = core::kKindTransverseShift;
inline constexpr std::string_view kKindOverBall = core::kKindOverBall;
inline constexpr std::string_view kKindSpan = core::kKindSpan;
inline constexpr std::string_view kKindPitchArc = core::kKindPitchArc;

constexpr ThicknessKind parseThicknessKind(std::string_view text) {
    if (text == kKindNormalShift) return ThicknessKind::NormalShift;
    if (text == kKindTransverseShift) return ThicknessKind::TransverseShift;
    if (text == kKindOverBall) return ThicknessKind::OverBall;
    if (text == kKindSpan) return ThicknessKind::Span;
    if (text == kKindPitchArc) return ThicknessKind::PitchArc;
    return ThicknessKind::Unknown;
}

inline wb::Sheet sheet() { return wb::sheet(kCodeName); }

// ---- the gear and hob cells as a calculation reads them ------------------------------------------
// Every numeric cell below is read through the one input reader (host/input_cells): a cell that
// does not hold what the calculation needs is refused by the sheet's name, the cell and its value,
// with the calculation's stop line, and the whole run stops before anything is written.
inline constexpr std::string_view kSheetLabel = "ホブ創成図";
// The names the sheet's messages give its gear cells (the job load's checks use the same).
inline constexpr std::string_view kTeethName = "歯数";
inline constexpr std::string_view kNormalModuleName = "歯直角モジュール";
inline constexpr std::string_view kPressureAngleName = "歯直角圧力角";
inline constexpr std::string_view kHelixAngleName = "ねじれ角";

// The numeric input cells as a calculation reads them, each with what it must hold (the
// thickness values C10, C11 and the measuring parameter C12 depend on the kind: below).
// The gear: a positive whole number of teeth, the module above 0, the pressure angle above 0 and
// below 90 (at 90 the rack's flank stands across the pitch line and generates no involute), any
// helix angle; the tip diameter above 0.
inline constexpr wb::CellInput kTeethInput{kTeeth, wb::Domain(wb::Need::Count), kTeethName};
inline constexpr wb::CellInput kNormalModuleInput{kNormalModule, wb::Domain(wb::Need::Positive), kNormalModuleName};
inline constexpr wb::CellInput kPressureAngleInput{kPressureAngle, wb::Domain::above(0).below(90), kPressureAngleName};
inline constexpr wb::CellInput kHelixAngleInput{kHelixAngle, wb::Domain(wb::Need::Number), kHelixAngleName};
inline constexpr wb::CellInput kTipDiameterInput{kTipDiameter, wb::Domain(wb::Need::Positive)};
// The hob: the rolling step's two parts, the addendum, the tooth thickness and the whole depth
// above 0 (a rack without them cuts no tooth), the tip radius 0 or above; the chamfer's and the
// protuberance's sizes any number (the hob's own check judges them together).
inline constexpr wb::CellInput kRollStepNumeratorInput{kRollStepNumerator, wb::Domain(wb::Need::Positive)};
inline constexpr wb::CellInput kRollStepDenominatorInput{kRollStepDenominator, wb::Domain(wb::Need::Positive)};
inline constexpr wb::CellInput kHobAddendumInput{kHobAddendum, wb::Domain(wb::Need::Positive)};
inline constexpr wb::CellInput kHobToothThicknessInput{kHobToothThickness, wb::Domain(wb::Need::Positive)};
inline constexpr wb::CellInput kHobWholeDepthInput{kHobWholeDepth, wb::Domain(wb::Need::Positive)};
inline constexpr wb::CellInput kHobTipRadiusInput{kHobTipRadius, wb::Domain(wb::Need::NonNegative)};
inline constexpr wb::CellInput kHobChamferHeightInput{kHobChamferHeight, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kHobChamferAngleInput{kHobChamferAngle, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kHobProtuberanceAmountInput{kHobProtuberanceAmount, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kHobProtuberanceAngleInput{kHobProtuberanceAngle, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kHobProtuberanceHeightInput{kHobProtuberanceHeight, wb::Domain(wb::Need::Number)};
// The measuring circles' diameters: 0 for none, any other number a circle.
inline constexpr wb::CellInput kMeasuringDiameter1Input{kMeasuringDiameter1, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kMeasuringDiameter2Input{kMeasuringDiameter2, wb::Domain(wb::Need::Number)};
// The reader of the sheet's inputs for a calculation (`closing`: the calculation's stop line).
inline wb::InputReader inputs(const wb::Sheet& s, std::string_view closing = core::kStopCalculation) {
    return wb::InputReader(s, kSheetLabel, closing);
}

// The number of teeth C5 as a calculation or the NC program takes it: a positive whole number
// (empty, a text or 20.4 refused by the reader).
double readTeeth(const wb::InputReader& in);
double readTeeth(const wb::Sheet& s);
// A number of teeth: a whole number of at least 1.
inline bool isToothCount(double teeth) { return teeth >= 1.0 && std::floor(teeth) == teeth; }

// The gear's basic cells C5, C6, C7, C8 (teeth, normal module, normal pressure angle, helix
// angle), read in this order, each stored before the next is read: a cell that is no number fails
// at its turn with the values before it set. As it stands (the job save stores what the sheet
// holds).
void readGearBasics(const wb::Sheet& s, double& teeth, double& normalModule, double& normalPressureAngle,
                    double& helixAngle);
// The same for a calculation, through the reader: the teeth a positive whole number, the module
// and the pressure angle positive, the helix angle a number.
void readCheckedGearBasics(const wb::InputReader& in, double& teeth, double& normalModule, double& normalPressureAngle,
                           double& helixAngle);
template <class Gear>
void readGearBasics(const wb::InputReader& in, Gear& gear) {
    readCheckedGearBasics(in, gear.teeth, gear.normalModule, gear.normalPressureAngle, gear.helixAngle);
}
template <class Gear>
void readGearBasics(const wb::Sheet& s, Gear& gear) {
    readGearBasics(inputs(s), gear);
}

// The gear cells C5, C6, C7, C8, C9 (text), the thickness value (C10 at cutting, or
// `thicknessCell`: C11 for the finished gear), C12, read in this order onto the gear's fields
// (teeth, normalModule, normalPressureAngle, helixAngle, thicknessKind, thicknessValue,
// measuringParameter), through the reader.
// What the thickness values C10 and C11 and the measuring parameter C12 must be for a kind: a
// dimension over balls or a span measurement above 0, the ball's diameter above 0, the teeth
// spanned a whole number of at least 1; a profile shift any number (an empty cell reads 0); an arc
// thickness any number typed (an empty cell is refused as empty: it gives no thickness, while one
// of 0 or less typed is refused with the gear, formulas/gear_cells).
constexpr wb::Domain thicknessValueDomain(ThicknessKind kind) {
    if (kind == ThicknessKind::OverBall || kind == ThicknessKind::Span) return wb::Domain(wb::Need::Positive);
    if (kind == ThicknessKind::PitchArc) return wb::Domain().filled();
    return wb::Domain(wb::Need::Number);
}
constexpr wb::Need measuringParameterNeed(ThicknessKind kind) {
    if (kind == ThicknessKind::OverBall) return wb::Need::Positive;
    if (kind == ThicknessKind::Span) return wb::Need::Count;
    return wb::Need::Number;
}
// The measuring parameter C12 as the kind needs it; the teeth spanned can be no more than the
// gear has (`teeth`, read before), or the span is refused by C12.
double readMeasuringParameter(const wb::InputReader& in, ThicknessKind kind, double teeth);
template <class Gear>
void readGearCells(const wb::InputReader& in, Gear& gear, std::string_view thicknessCell = kThicknessValue) {
    readGearBasics(in, gear);
    gear.thicknessKind = in.sheet().text(kThicknessKind);
    const ThicknessKind kind = parseThicknessKind(gear.thicknessKind);
    gear.thicknessValue = in.number(thicknessCell, thicknessValueDomain(kind));
    gear.measuringParameter = readMeasuringParameter(in, kind, gear.teeth);
}
template <class Gear>
void readGearCells(const wb::Sheet& s, Gear& gear) {
    readGearCells(inputs(s), gear);
}
template <class Gear>
void readGearCells(Gear& gear) {
    readGearCells(sheet(), gear);
}

// The hob's rack cells C19, C20, C21, C22 read in this order onto the hob's addendum,
// toothThickness, wholeDepth (each above 0: a rack without them cuts no tooth) and tipRadius (0
// or above), through the reader. readHobDepthCells reads the last two alone, for a calculation
// that has the first two from the gear's check (formulas::GearCells::readCheckedGear).
template <class Hob>
void readHobDepthCells(const wb::InputReader& in, Hob& hob) {
    hob.wholeDepth = in.number(kHobWholeDepthInput);
    hob.tipRadius = in.number(kHobTipRadiusInput);
}
template <class Hob>
void readHobRackCells(const wb::InputReader& in, Hob& hob) {
    hob.addendum = in.number(kHobAddendumInput);
    hob.toothThickness = in.number(kHobToothThicknessInput);
    readHobDepthCells(in, hob);
}
template <class Hob>
void readHobRackCells(const wb::Sheet& s, Hob& hob) {
    readHobRackCells(inputs(s), hob);
}

// The outside diameter a process works to: the tip diameter C13 (positive), plus a margin where
// the process takes one (0: C13 as it stands). withMargin gives it from a tip diameter read before.
double withMargin(double tipDiameter, double margin);
double readOutsideDiameter(double margin = 0.0);
double readOutsideDiameter(const wb::Sheet& s, double margin = 0.0);
double readOutsideDiameter(const wb::InputReader& in, double margin = 0.0);
// The root diameter S11.
double readRootDiameter();
double readRootDiameter(const wb::Sheet& s);
// The root diameter as the sheets show it (rounded to wb::kShownDecimals): the root the hob's datum
// cuts (geometry::rootDiameter) lies a rounding off the gear's own (a tooth thickness typed to the
// digits it shows gives a root 0.000001 mm above it), and the checks of the axial and the radial
// approach against the root take a start or an offset at the root as the sheet shows it, and
// quote that root.
double shownRootDiameter(double rootDiameter);

// ---- the cells the calculations read, as named blocks of column C ------------------------------
// The records of what results were made from (the hob generation's below, each process's and the
// program's) are built from these blocks, the same cells that the readers above name.
inline constexpr int64_t kInputColumn = 3;  // C
// kTeeth to kHelixAngle: readGearBasics.
inline constexpr host::CellRange kGearBasicsCells = columnCells(kInputColumn, 5, 8);
// kTeeth alone: readTeeth.
inline constexpr host::CellRange kTeethCells = oneCell(5, kInputColumn);
// kThicknessKind and kThicknessValue: the tooth thickness at cutting that readGearCells reads.
inline constexpr host::CellRange kThicknessCells = columnCells(kInputColumn, 9, 10);
inline constexpr host::CellRange kMeasuringParameterCells = oneCell(12, kInputColumn);
inline constexpr host::CellRange kTipDiameterCells = oneCell(13, kInputColumn);  // readOutsideDiameter
// kRollStepNumerator and kRollStepDenominator.
inline constexpr host::CellRange kRollStepCells = columnCells(kInputColumn, 17, 18);
// kHobAddendum to kHobTipRadius: readHobRackCells. Its first two give the root diameter S11.
inline constexpr host::CellRange kHobRackCells = columnCells(kInputColumn, 19, 22);
inline constexpr host::CellRange kHobRootDepthCells = columnCells(kInputColumn, 19, 20);
// kHobChamferFlag to kHobProtuberanceHeight: the hob's tip chamfer and protuberance.
inline constexpr host::CellRange kHobEdgeCells = columnCells(kInputColumn, 23, 29);

// The cells the hob generation's results are made from: the gear C5 to C10, C12 and the tip
// diameter C13 (S5 to S8 are taken at it), the hob and its rolling step C17 to C29, in this
// order. The finished tooth thickness C11 feeds the finished tooth space X:Y alone (below), which
// the chart shows and the radial approach's section turns; the measuring circles S17, S18 feed
// the chart alone.
inline constexpr host::CellRange kProfileInputs[] = {kGearBasicsCells,  kThicknessCells, kMeasuringParameterCells,
                                                     kTipDiameterCells, kRollStepCells,  kHobRackCells,
                                                     kHobEdgeCells};
// The same as blocks of the record (layout/record_cells).
std::vector<RecordBlock> profileInputBlocks();
// The cells the finished tooth space X:Y is made from: the gear C5 to C10, C12, the tip diameter
// C13 and the finished tooth thickness C11, the one table of the results that C11 feeds.
inline constexpr host::CellRange kFinishedSpaceInputs = columnCells(kInputColumn, 5, 13);

// ---- the record of the hob generation's results -------------------------------------------------
// The results S5 to S11 and the point tables of wsHobGenerationData (the generated profile V:W
// among them) hold for the cells they were made from only. The drawing that wrote them all
// records a digest of those cells in hob_generation_data::kResultsRecord; clearing the tables
// empties it, so a refused or failed recalculation leaves no results that pass for current. The
// record lives in the workbook: it is saved with the results and outlives the library's state.
//
// The digest of kProfileInputs as they stand now.
std::string resultInputsDigest();
// Writes the digest of the cells as they stand (the drawing's last step: the data sheet is
// unprotected) / empties the record (with the tables).
void recordResults();
void forgetResults();
// The record as it stands ("" when none).
std::string resultsRecord();
// Whether S5 to S11 and the point tables were made from the gear and hob cells as they stand.
bool resultsMatchSheet();
// The record of the finished tooth space (hob_generation_data::kFinishedSpaceRecord), written and
// emptied with the results' record: the digest of kFinishedSpaceInputs as they stand, the record
// as it stands, and whether the finished space X:Y was made from those cells as they stand.
std::string finishedSpaceInputsDigest();
std::string finishedSpaceRecord();
bool finishedSpaceMatchesSheet();

// The refusal of every reader of those results when they do not match the cells (the critical
// icon, then the stop line of the reader).
inline constexpr std::string_view kMsgStaleResults = "ホブ創成図の歯形が現在の歯車・ホブ諸元で計算されていません。";
inline constexpr std::string_view kMsgStaleResultsAsk = "先にホブ創成図で歯形を再計算してください。";

}  // namespace zel::layout::hob_generation
