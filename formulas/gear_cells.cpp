/*
 * Turns a failed gear check into a refusal that names its cause and the cells behind it, and reads
 * the checked gear of the gear/hob sheet. describe maps each GearFault to a sentence built with
 * shown and to a list of Named cells. impossibleGearCause renders those cells through cellText
 * against the sheet. requirePossibleGear, requireScannedModule and requireCountableRolling either
 * return silently or hand their message to refuseAndStop, and readCheckedGear runs the readers and
 * then requirePossibleGear.
 */
#include "formulas/gear_cells.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "geometry/hob_data.hpp"
#include "host/input_cells.hpp"
#include "layout/hob_generation.hpp"

namespace zel::formulas::GearCells {

namespace gen = layout::hob_generation;
using geometry::GearFault;

namespace {

// A computed length as the message shows it: to four decimals.
constexpr double kShownDecimals = 1e4;
// Beyond this a length is shown in all its digits (its rounding would overflow nothing, but a
// fourth decimal means nothing there).
constexpr double kShownRoundingLimit = 1e11;

std::string shown(double x) {
    // Rounds to four decimals, so 43.91236 becomes 43.9124; at 1e11 or more in magnitude the value
    // is left as is, and NaN or infinity fail the comparison and pass through unrounded.
    if (std::fabs(x) < kShownRoundingLimit) x = std::round(x * kShownDecimals) / kShownDecimals;
    // A tiny negative such as -0.00001 rounds to -0, which compares equal to 0.0; assigning a
    // plain 0.0 drops the sign before formatting.
    if (x == 0.0) x = 0.0;  // no "-0"
    return core::formatGeneral15(x);
}

// One cell as the message names it: "歯数（C5）「20」" or "セルC10「55」".
struct Named {
    std::string_view address;
    std::string_view name;
};

std::string cellText(const wb::Sheet& sheet, const Named& cell) {
    const std::string value = wb::quotedValue(sheet.range(cell.address));
    // Without a name the cell is shown by its address alone after セル; with one, the name comes
    // first and the address goes in full-width brackets, each followed by its quoted value.
    if (cell.name.empty()) return "セル" + std::string(cell.address) + value;
    return std::string(cell.name) + "（" + std::string(cell.address) + "）" + value;
}

// Only the gear's four basic quantities carry a name; the cells below have an empty name, so
// cellText shows them by address.
constexpr Named kTeethCell{gen::kTeeth, gen::kTeethName};
constexpr Named kModuleCell{gen::kNormalModule, gen::kNormalModuleName};
constexpr Named kPressureAngleCell{gen::kPressureAngle, gen::kPressureAngleName};
constexpr Named kHelixAngleCell{gen::kHelixAngle, gen::kHelixAngleName};
constexpr Named kKindCell{gen::kThicknessKind, {}};
constexpr Named kParameterCell{gen::kMeasuringParameter, {}};
constexpr Named kTipCell{gen::kTipDiameter, {}};
constexpr Named kAddendumCell{gen::kHobAddendum, {}};
constexpr Named kRackThicknessCell{gen::kHobToothThickness, {}};
constexpr Named kRollNumeratorCell{gen::kRollStepNumerator, {}};
constexpr Named kRollDenominatorCell{gen::kRollStepDenominator, {}};

// The tooth-thickness cells: the kind, its value (`thickness`: C10 at cutting, C11 finished),
// and the measuring parameter where the kind uses one.
void addThicknessCells(std::vector<Named>& cells, const geometry::GearData& gear, const Named& thickness) {
    cells.push_back(kKindCell);
    cells.push_back(thickness);
    const gen::ThicknessKind kind = gen::parseThicknessKind(gear.thicknessKind);
    // The measuring parameter is listed only for the over-ball and span kinds; every other kind
    // lists just the kind and value cells.
    if (kind == gen::ThicknessKind::OverBall || kind == gen::ThicknessKind::Span) cells.push_back(kParameterCell);
}

struct Fault {
    std::string what;
    std::vector<Named> cells;
};

// The cells are listed in the order the message names them, and `thickness` is the cell the
// thickness value was read from.
Fault describe(const geometry::GearData& gear, const geometry::GearCheck& c, const Named& thickness) {
    const std::string limit = shown(c.limit);
    switch (c.fault) {
        case GearFault::PitchTooLarge: {
            // a diameter beyond the arithmetic has no digits to show
            const std::string d = std::isfinite(c.value) && c.value > 0.0 ? " " + shown(c.value) + " " : "";
            return {"ピッチ円直径" + d + "が上限 " + limit + " を超えます。",
                    {kTeethCell, kModuleCell, kHelixAngleCell}};
        }
        case GearFault::TipTooLarge:
            return {"外径 " + shown(c.value) + " が上限 " + limit + " を超えます。", {kTipCell}};
        case GearFault::NoProfileShift: {
            Fault f{"歯厚から転位係数が求められません。", {}};
            addThicknessCells(f.cells, gear, thickness);
            return f;
        }
        case GearFault::RootNotBelowTip: {
            Fault f{"歯底円直径 " + shown(c.value) + " が外径 " + limit + " 以上です。", {}};
            addThicknessCells(f.cells, gear, thickness);
            // A root at or above the tip also depends on the tip diameter and the hob's datum, so
            // those cells follow the thickness cells.
            f.cells.insert(f.cells.end(), {kTipCell, kAddendumCell, kRackThicknessCell});
            return f;
        }
        case GearFault::RootNotPositive: {
            Fault f{"歯底円直径 " + shown(c.value) + " が0以下です。", {}};
            addThicknessCells(f.cells, gear, thickness);
            f.cells.insert(f.cells.end(),
                           {kTeethCell, kModuleCell, kHelixAngleCell, kAddendumCell, kRackThicknessCell});
            return f;
        }
        case GearFault::TipNotAboveBase:
            return {"外径 " + shown(c.value) + " が基礎円直径 " + limit + " 以下です。",
                    {kTipCell, kTeethCell, kModuleCell, kPressureAngleCell, kHelixAngleCell}};
        case GearFault::NoToothThickness: {
            Fault f{"基準円上の歯厚 " + shown(c.value) + " が0以下です。", {}};
            addThicknessCells(f.cells, gear, thickness);
            return f;
        }
        case GearFault::NoToothSpace: {
            Fault f{"基準円上の歯溝の幅 " + shown(c.value) + " が0以下です。", {}};
            addThicknessCells(f.cells, gear, thickness);
            return f;
        }
        case GearFault::PointedTip: {
            // a point that cannot be found has no digits to show
            const std::string what = std::isfinite(c.limit)
                                         ? "外径 " + shown(c.value) + " が歯先の尖る直径 " + limit + " 以上です。"
                                         : "外径 " + shown(c.value) + " では歯先に歯厚がありません。";
            Fault f{what, {kTipCell}};
            addThicknessCells(f.cells, gear, thickness);
            return f;
        }
        // None falls out of the switch to an empty Fault: no text and no cells.
        case GearFault::None: break;
    }
    return {};
}

}  // namespace

std::string gearFaultText(const geometry::GearCheck& check) {
    // Only the text is kept, so a default gear and an unnamed thickness cell suffice; they shape
    // only the cell list, which is discarded.
    return describe(geometry::GearData{}, check, Named{}).what;
}

geometry::RackDatum readRackDatum(const wb::InputReader& in) {
    geometry::RackDatum rack;
    rack.addendum = in.number(gen::kHobAddendumInput);
    rack.toothThickness = in.number(gen::kHobToothThicknessInput);
    return rack;
}

std::string impossibleGearCause(const wb::Sheet& sheet, const geometry::GearData& gear,
                                const geometry::GearCheck& check, std::string_view thicknessCell) {
    const Fault f = describe(gear, check, Named{thicknessCell, {}});
    std::string cells;
    // Joins the cell texts with the Japanese list comma, with none before the first.
    for (const Named& cell : f.cells) cells += (cells.empty() ? "" : "、") + cellText(sheet, cell);
    return core::lines(
        {std::string(gen::kSheetLabel) + "の歯車が成り立ちません。" + f.what, cells + "を見直してください。"});
}

void requirePossibleGear(const wb::InputReader& in, const geometry::GearData& gear, double tipDiameter,
                         const geometry::RackDatum& rack, std::string_view closing, std::string_view thicknessCell) {
    const geometry::GearCheck check = geometry::checkGear(gear, tipDiameter, rack);
    // A passing check returns without building any message.
    if (check.passed()) return;
    wb::refuseAndStop({impossibleGearCause(in.sheet(), gear, check, thicknessCell), closing});
}

void requireScannedModule(const wb::InputReader& in, double module, std::string_view closing) {
    // A positive scan step lets the envelope scan advance; a step of 0 from rounding, or anything
    // below it, is refused.
    if (geometry::HobData::scanStep(module) > 0.0) return;
    // the module's stated domain narrowed to the modules whose scan step the envelope can take
    const wb::Domain narrowed =
        gen::kNormalModuleInput.domain.atLeastComputed(geometry::HobData::kSmallestScannedModule);
    gen::inputs(in.sheet(), closing).refuse(gen::kNormalModuleInput, narrowed, "は小さすぎて歯形を求められません。");
}

void requireCountableRolling(const wb::InputReader& in, double positions, double largest, std::string_view closing) {
    // NaN: no count at all (a root circle far inside the hob's depth), which the drawing meets
    if (positions <= largest || std::isnan(positions)) return;
    // a count beyond the digits a message shows is not shown
    const std::string count = positions < kShownRoundingLimit ? " " + shown(positions) + " " : "";
    const std::string cells =
        cellText(in.sheet(), kRollNumeratorCell) + "、" + cellText(in.sheet(), kRollDenominatorCell);
    wb::refuseAndStop(
        {std::string(gen::kSheetLabel) + "の創成位置の数" + count + "が上限 " + shown(largest) + " を超えます。",
         cells + "を見直してください。", closing});
}

SheetGear readCheckedGear(std::string_view closing, std::string_view thicknessCell) {
    const wb::InputReader in = gen::inputs(gen::sheet(), closing);
    SheetGear read;
    // A fresh GearData on each call, filled in place by readGearCells, so the result shares no
    // object with another calculation's gear.
    read.gear = geometry::newGearData();
    gen::readGearCells(in, *read.gear, thicknessCell);
    read.tipDiameter = gen::readOutsideDiameter(in);
    read.rack = readRackDatum(in);
    // The check sees exactly the values read above, which are the ones returned.
    requirePossibleGear(in, *read.gear, read.tipDiameter, read.rack, closing, thicknessCell);
    return read;
}

// Only the four basics are copied; the kind is set to the normal profile shift whatever the
// checked gear used, and every other field keeps what newGearData gives it.
std::shared_ptr<geometry::GearData> newShiftedGear(const geometry::GearData& checked) {
    auto gear = geometry::newGearData();
    gear->teeth = checked.teeth;
    gear->normalModule = checked.normalModule;
    gear->normalPressureAngle = checked.normalPressureAngle;
    gear->helixAngle = checked.helixAngle;
    gear->thicknessKind = geometry::GearData::kKindNormalShift;
    return gear;
}

}  // namespace zel::formulas::GearCells
