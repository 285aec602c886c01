// HobGenerationProfile: the two recalculations, the readers of the gear/hob sheet, the clearing
// of the point tables and the measuring circles.
#include "paths/deburr_semitop/hob_generation_profile.hpp"

#include "core/convert.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation_data.hpp"

namespace zel::paths::HobGenerationProfile {

namespace gen = layout::hob_generation;
namespace data = layout::hob_generation_data;

namespace {

core::ModuleState<HobGenerationState> moduleState("HobGenerationProfile");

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

bool profileMatchesSheet() { return gen::resultsMatchSheet(); }

// ---- the two recalculations ---------------------------------------------------------------------

void runHobGeneration() {
    wb::Sheet gear = wb::sheet(gen::kCodeName);
    wb::Sheet plot = wb::sheet(data::kCodeName);
    // The inputs first: a cell the reader refuses, or a gear that cannot exist, stops the run with
    // the sheets as they were.
    readHobSheetGear();
    readHobSheetHob();
    {
        const auto& s = state();
        const geometry::RackDatum rack{s.hobSheetHob->addendum, s.hobSheetHob->toothThickness};
        const wb::InputReader in = gen::inputs(gear);
        const geometry::GearData& g = *s.hobSheetGear;
        const geometry::HobData& hob = *s.hobSheetHob;
        formulas::GearCells::requirePossibleGear(in, g, s.outsideDiameter, rack, core::kStopCalculation);
        // the finished gear, whose tooth space is drawn too, by its thickness C11
        geometry::GearData finished = g;
        finished.thicknessValue = s.finishedThicknessValue;
        formulas::GearCells::requirePossibleGear(in, finished, s.outsideDiameter, rack, core::kStopCalculation,
                                                 gen::kFinishedThicknessValue);
        formulas::GearCells::requireScannedModule(in, hob.module, core::kStopCalculation);
        // the rolling step, C17 / C18 of a pitch, no larger than any input: within the arithmetic
        in.require(gen::kRollStepDenominatorInput, s.rollStepDenominator,
                   gen::kRollStepDenominatorInput.domain.atLeastComputed(s.rollStepNumerator / wb::kLargestInput),
                   "では創成の送りが大きすぎて計算できません。");
        const double perSide = hob.rollingPositionsPerSide(g.teeth, g.helixAngle, g.normalProfileShift(),
                                                           s.rollStepNumerator, s.rollStepDenominator);
        formulas::GearCells::requireCountableRolling(in, 2.0 * perSide + 1.0, largestRackPositions(hob.pressureAngle),
                                                     core::kStopCalculation);
    }
    wb::setScreenUpdating(false);
    gear.unprotect();
    plot.unprotect();
    wb::setEnableEvents(false);
    try {
        clearHobPlotData();
        drawHobGeneration();
    } catch (...) {
        // a failure of the drawing leaves both sheets protected as they were
        plot.protect();
        gear.protect();
        throw;
    }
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
    readHobSheetGear();
    wb::setScreenUpdating(false);
    gear.unprotect();
    plot.unprotect();
    writeMeasurementColumns();
    wb::setScreenUpdating(true);
    plot.protect();
    gear.protect();
}

// ---- readers ------------------------------------------------------------------------------------

void readHobSheetGear() {
    auto& s = state();
    const wb::InputReader in = gen::inputs(wb::sheet(gen::kCodeName));
    // The new object replaces the old one before the first read: a cell that fails to convert
    // leaves it filled up to that cell.
    auto gear = geometry::newGearData();
    s.hobSheetGear = gear;
    gen::readGearCells(in, *gear);
    s.thicknessKind = gen::parseThicknessKind(gear->thicknessKind);
    s.finishedThicknessValue = in.number(gen::kFinishedThicknessValue, gen::thicknessValueDomain(s.thicknessKind));
    s.outsideDiameter = gen::readOutsideDiameter(in);
    // a measuring circle's diameter, 0 for none
    s.measuringDiameter1 = in.number(gen::kMeasuringDiameter1Input);
    s.measuringDiameter2 = in.number(gen::kMeasuringDiameter2Input);
}

void readHobSheetHob() {
    auto& s = state();
    const wb::InputReader in = gen::inputs(wb::sheet(gen::kCodeName));
    const wb::Sheet& sheet = in.sheet();
    auto hob = geometry::newHobData();
    s.hobSheetHob = hob;
    hob->module = in.number(gen::kNormalModuleInput);
    hob->pressureAngle = in.number(gen::kPressureAngleInput);
    gen::readHobRackCells(in, *hob);
    hob->chamferFlag = sheet.text(gen::kHobChamferFlag);
    s.chamferFlag = layout::parseMachining(hob->chamferFlag);
    hob->chamferHeight = in.number(gen::kHobChamferHeightInput);
    hob->chamferAngle = in.number(gen::kHobChamferAngleInput);
    hob->protuberanceFlag = sheet.text(gen::kHobProtuberanceFlag);
    // the protuberance angle is checked with the hob's other data (HobData::validate)
    hob->protuberanceAmount = in.number(gen::kHobProtuberanceAmountInput);
    hob->protuberanceAngle = in.number(gen::kHobProtuberanceAngleInput);
    hob->protuberanceHeight = in.number(gen::kHobProtuberanceHeightInput);
    // the rolling step, a fraction of one angular pitch: both parts above 0
    s.rollStepNumerator = in.number(gen::kRollStepNumeratorInput);
    s.rollStepDenominator = in.number(gen::kRollStepDenominatorInput);
}

// ---- clearing and measuring circles ---------------------------------------------------------------

void clearHobPlotData() {
    gen::forgetResults();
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
