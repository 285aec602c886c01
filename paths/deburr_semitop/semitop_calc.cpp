// SemiTopCalc: the pipeline, the reading of the inputs with the cutting-state profile shift, the
// done mark, the protection of the three sheets, the end mill and the module state.
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/deburr_semitop/semitop_detail.hpp"

#include <string>
#include <utility>

#include "formulas/gear_cells.hpp"
#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/registry.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/tool_end_mill.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/semitop_coordinates.hpp"
#include "layout/end_mill.hpp"
#include "layout/semitop_generation.hpp"
#include "layout/semitop_plot_data.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::SemiTopCalc {

namespace {

core::ModuleState<SemiTopState> moduleState("SemiTopCalc");

namespace gen = layout::hob_generation;
namespace semi = layout::semitop_generation;

// The sheets in the order of their protection.
wb::Sheet inputSheet() { return wb::sheet(semi::kCodeName); }
wb::Sheet plotSheet() { return wb::sheet(layout::semitop_plot_data::kCodeName); }
wb::Sheet coordinateSheet() { return wb::sheet(layout::semitop_coordinates::kCodeName); }

// The degrees that a length along the base circle of diameter db subtends, counted for both
// flanks of the tooth space: 720 / (db · PI).
constexpr double kBothFlanksDegrees = 720.0;

// Screen updating, events and the protection as a run leaves them, stopped or finished.
void endRun() {
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
    protectSemiTopSheets();
}

}  // namespace

SemiTopState& state() { return moduleState.get(); }

// ---- pipeline -----------------------------------------------------------------------------------

void calcSemiTop(int16_t inputColumn, int16_t plotColumn, int16_t coordColumn, int16_t rotationAngle) {
    auto& s = state();
    s.abortFlag = 0;
    s.rotationAngle = rotationAngle;
    s.placedForRun = false;
    // The one check stage: every input read and checked before the sheets are unprotected. A
    // refused check stops the run with the sheets as they were.
    readSemiTopInput(inputColumn);
    checkSemiTopGeometry();
    if (s.abortFlag == -1) return endRun();

    unprotectSemiTopSheets();
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    if (!s.placedForRun) placeSemiTopTool(rotationAngle);

    buildSemiTopOutlines(rotationAngle);
    buildCoordinateToolPlot(rotationAngle);
    buildTransverseToolPlot();
    writeSemiTopResult(plotColumn, coordColumn);

    endRun();
    inputSheet().select();
}

// ---- inputs -------------------------------------------------------------------------------------

double detail::cuttingProfileShift(const geometry::GearData& finished, double stock) {
    // The stock of both flanks taken off the tooth space at the base circle, the normal stock made
    // transverse by 1 / cos βb.
    const double spaceAngle = finished.baseSpaceWidthAngleDeg();
    const double transverseStock = core::div(stock, core::checkedCos(finished.baseHelixAngle()));
    const double stockAngle = core::div(core::checked(transverseStock * kBothFlanksDegrees),
                                        core::checked(finished.baseDiameter() * core::PI));
    return finished.profileShiftForSpaceAngle(core::checked(spaceAngle - stockAngle));
}

geometry::GearData cuttingStateGear(const geometry::GearData& sheetGear, double finishedShift, double stock) {
    geometry::GearData gear = *formulas::GearCells::newShiftedGear(sheetGear);
    gear.thicknessValue = finishedShift;
    gear.thicknessValue = detail::cuttingProfileShift(gear, stock);
    return gear;
}

void readSemiTopInput(int16_t inputColumn) {
    auto& s = state();
    s.inputColumn = inputColumn;
    const wb::InputReader hobSheet = gen::inputs(gen::sheet());
    const wb::InputReader in(inputSheet(), semi::kSheetLabel);

    // The gear of the gear/hob sheet first: one that cannot exist is refused by its cells. The
    // one that the check passed gives the gear's basics, the hob's datum and the tip diameter.
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.rack = read.rack;
    s.sheetProfileShift = read.gear->normalProfileShift();
    // The new objects replace the old ones before the first read of this sheet: a cell that fails
    // to convert leaves them filled up to that cell.
    auto gear = formulas::GearCells::newShiftedGear(*read.gear);
    s.semitopGear = gear;
    auto hob = geometry::newHobData();
    s.semitopHob = hob;
    hob->module = gear->normalModule;
    hob->pressureAngle = gear->normalPressureAngle;
    hob->addendum = read.rack.addendum;
    hob->toothThickness = read.rack.toothThickness;
    gen::readHobDepthCells(hobSheet, *hob);
    hob->chamferFlag = geometry::HobData::kYes;
    hob->protuberanceFlag = geometry::HobData::kNo;
    s.outsideDiameter = read.tipDiameter;

    // This sheet's cells top down, each once.
    s.finishedProfileShift = in.number(semi::kFinishedProfileShift, inputColumn);
    s.stockPerFlank = in.number(semi::kStockPerFlank, inputColumn);
    s.chamferDiameter = in.number(semi::kChamferDiameter, inputColumn);
    // In column C the chamfer pressure angle is the hob's chamfer angle C19, read once.
    hob->chamferAngle = in.number(semi::kHobChamferAngleInput);
    const host::CellRange hobAngleCell = wb::parseRange(semi::kHobChamferAngle);
    s.chamferPressureAngle = hobAngleCell.row1 == semi::kChamferPressureAngleRow && hobAngleCell.column1 == inputColumn
                                 ? hob->chamferAngle
                                 : in.number(semi::kChamferPressureAngle, inputColumn);
    s.toolUsedLength = in.number(semi::kToolUsedLength, inputColumn);
    const layout::EndMillCells t = layout::readEndMill(in, semi::kEndMill, inputColumn);

    // The finished gear and the gear with the stock left on, cut by this hob to this tip; then the
    // cutting state.
    gear->thicknessValue = detail::requireSemiTopGears();

    s.endMillNumbers = {t.noseRadius, t.tipDiameter,   t.taperAngle,    t.fluteLength,
                        t.toolLength, t.shoulderAngle, t.shankDiameter, t.holderDiameter};
    s.semitopTool = detail::requireSemiTopEndMill(s.endMillNumbers);
}

// ---- done mark and protection -------------------------------------------------------------------

void markDone() { layout::make_program::markDone(layout::make_program::DoneMark::TipChamfer); }

void clearDoneMark() { layout::make_program::clearDone(layout::make_program::DoneMark::TipChamfer); }

void unprotectSemiTopSheets() {
    inputSheet().unprotect();
    plotSheet().unprotect();
    coordinateSheet().unprotect();
}

void protectSemiTopSheets() {
    inputSheet().protect();
    plotSheet().protect();
    coordinateSheet().protect();
}

// ---- end mill -----------------------------------------------------------------------------------

void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh) {
    const geometry::EndMillDimensions dims{R, D, theta, Lf, Lt, alpha, Ds, Dh};
    auto tool = geometry::checkAndMakeEndMill(dims, geometry::TaperEndRule::Refuse);
    if (!tool) {
        state().abortFlag = -1;
        return;
    }
    state().semitopTool = std::move(tool);
}

}  // namespace zel::paths::SemiTopCalc
