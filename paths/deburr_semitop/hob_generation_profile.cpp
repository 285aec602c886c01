// HobGenerationProfile: the two recalculations, the readers of the gear/hob sheet, the clearing
// of the point tables and the measuring circles.
#include "paths/deburr_semitop/hob_generation_profile.hpp"

#include "core/convert.hpp"
#include "core/registry.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation_data.hpp"

namespace zel::paths::HobGenerationProfile {

namespace gen = layout::hob_generation;
namespace data = layout::hob_generation_data;

namespace {

core::ModuleState<HobGenerationState> moduleState("HobGenerationProfile");

double number(const wb::Sheet& sheet, std::string_view a1) { return core::toDouble(sheet.range(a1)); }
std::string text(const wb::Sheet& sheet, std::string_view a1) { return core::toText(sheet.range(a1)); }

// One measuring circle: hidden for diameter 0 (its old points stay), else drawn and shown.
void writeMeasuringCircle(wb::Sheet& sheet, double diameter, std::string_view widthCells, int64_t column) {
    if (diameter == 0) {
        sheet.setColumnWidth(widthCells, data::kHiddenColumnWidth);
        return;
    }
    sheet.setColumnWidth(widthCells, data::kShownColumnWidth);
    const auto& gear = state().hobSheetGear;
    if (!gear) core::raise(core::kErrObjectNotSet);
    data::writeTable(sheet, column, gear->circlePoints(diameter));
}

}  // namespace

HobGenerationState& state() { return moduleState.get(); }

bool profileMatchesSheet() {
    const auto& madeFor = state().profileMadeFor;
    return madeFor && *madeFor == gen::readProfileInputs(wb::sheet(gen::kCodeName));
}

// ---- the two recalculations ---------------------------------------------------------------------

void runHobGeneration() {
    wb::Sheet gear = wb::sheet(gen::kCodeName);
    wb::Sheet plot = wb::sheet(data::kCodeName);
    wb::setScreenUpdating(false);
    gear.unprotect();
    plot.unprotect();
    wb::setEnableEvents(false);
    readHobSheetGear();
    readHobSheetHob();
    clearHobPlotData();
    drawHobGeneration();
    wb::setScreenUpdating(true);
    plot.protect();
    wb::setEnableEvents(true);
    gear.protect();
    plot.setVisible(false);
    formulas::SheetUtilities::writeGearSheetCredit();
    wb::setEnableEvents(true);
}

void refreshMeasurementColumns() {
    wb::Sheet gear = wb::sheet(gen::kCodeName);
    wb::Sheet plot = wb::sheet(data::kCodeName);
    wb::setScreenUpdating(false);
    gear.unprotect();
    plot.unprotect();
    readHobSheetGear();
    writeMeasurementColumns();
    wb::setScreenUpdating(true);
    plot.protect();
    gear.protect();
}

// ---- readers ------------------------------------------------------------------------------------

void readHobSheetGear() {
    auto& s = state();
    wb::Sheet sheet = wb::sheet(gen::kCodeName);
    // The new object replaces the old one before the first read: a cell that fails to convert
    // leaves it filled up to that cell.
    auto gear = geometry::newGearData();
    s.hobSheetGear = gear;
    gen::readGearCells(sheet, *gear);
    s.thicknessKind = gen::parseThicknessKind(gear->thicknessKind);
    s.finishedThicknessValue = number(sheet, gen::kFinishedThicknessValue);
    s.outsideDiameter = number(sheet, gen::kTipDiameter);
    s.measuringDiameter1 = number(sheet, gen::kMeasuringDiameter1);
    s.measuringDiameter2 = number(sheet, gen::kMeasuringDiameter2);
}

void readHobSheetHob() {
    auto& s = state();
    wb::Sheet sheet = wb::sheet(gen::kCodeName);
    auto hob = geometry::newHobData();
    s.hobSheetHob = hob;
    hob->module = number(sheet, gen::kNormalModule);
    hob->pressureAngle = number(sheet, gen::kPressureAngle);
    hob->addendum = number(sheet, gen::kHobAddendum);
    hob->toothThickness = number(sheet, gen::kHobToothThickness);
    hob->wholeDepth = number(sheet, gen::kHobWholeDepth);
    hob->tipRadius = number(sheet, gen::kHobTipRadius);
    hob->chamferFlag = text(sheet, gen::kHobChamferFlag);
    s.chamferFlag = layout::parseMachining(hob->chamferFlag);
    hob->chamferHeight = number(sheet, gen::kHobChamferHeight);
    hob->chamferAngle = number(sheet, gen::kHobChamferAngle);
    hob->protuberanceFlag = text(sheet, gen::kHobProtuberanceFlag);
    hob->protuberanceAmount = number(sheet, gen::kHobProtuberanceAmount);
    hob->protuberanceAngle = number(sheet, gen::kHobProtuberanceAngle);
    hob->protuberanceHeight = number(sheet, gen::kHobProtuberanceHeight);
    s.rollStepNumerator = number(sheet, gen::kRollStepNumerator);
    s.rollStepDenominator = number(sheet, gen::kRollStepDenominator);
}

// ---- clearing and measuring circles ---------------------------------------------------------------

void clearHobPlotData() {
    state().profileMadeFor.reset();
    wb::Sheet plot = wb::sheet(data::kCodeName);
    const host::CellRange used = plot.usedRange();
    const int32_t lastRow = core::toLong(static_cast<double>(used.row1 + used.rows() - 1));
    // Nothing to clear when the used cells end above the tables: the block would otherwise
    // reach up into the headings.
    if (lastRow < data::kFirstRow) return;
    plot.clearContents(wb::cellRange(data::kFirstRow, data::kFirstClearColumn, lastRow, data::kLastClearColumn));
}

void writeMeasurementColumns() {
    auto& s = state();
    wb::Sheet plot = wb::sheet(data::kCodeName);
    writeMeasuringCircle(plot, s.measuringDiameter1, data::kMeasuringCircle1Width, data::kMeasuringCircle1);
    writeMeasuringCircle(plot, s.measuringDiameter2, data::kMeasuringCircle2Width, data::kMeasuringCircle2);
}

}  // namespace zel::paths::HobGenerationProfile
