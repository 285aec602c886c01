// SemiTopCalc: the pipeline, the reading of the inputs with the cutting-state profile shift, the
// done mark, the protection of the three sheets, the end mill and the module state.
#include "paths/deburr_semitop/semitop_calc.hpp"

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
    // The inputs first: a cell the reader refuses stops the run with the sheets as they were.
    readSemiTopInput(inputColumn);
    unprotectSemiTopSheets();
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    if (s.abortFlag == -1) return endRun();
    calcSemiTopGeometry(rotationAngle);
    if (s.abortFlag == -1) return endRun();

    buildSemiTopOutlines(rotationAngle);
    buildCoordinateToolPlot(rotationAngle);
    buildTransverseToolPlot();
    writeSemiTopResult(plotColumn, coordColumn);

    endRun();
    inputSheet().select();
}

// ---- inputs -------------------------------------------------------------------------------------

namespace {

// A gear of the semitopping's own profile shift that cannot exist is refused by the cell that
// gave the shift (the gear/hob sheet's gear has passed its checks with its own thickness).
void requireGear(const wb::InputReader& in, const geometry::GearData& gear, double tipDiameter,
                 const geometry::RackDatum& rack, int64_t row, int16_t column) {
    const geometry::GearCheck check = geometry::checkGear(gear, tipDiameter, rack);
    if (check.passed()) return;
    in.refuse(row, column, "では歯車が成り立ちません。" + formulas::GearCells::gearFaultText(check),
              "セル" + a1::columnName(column) + std::to_string(row) + "には歯車が成り立つ数値を入力してください。");
}

}  // namespace

void readSemiTopInput(int16_t inputColumn) {
    auto& s = state();
    s.inputColumn = inputColumn;
    const wb::InputReader hobSheet = gen::inputs(gen::sheet());
    const wb::InputReader in(inputSheet(), semi::kSheetLabel);

    // The gear of the gear/hob sheet first: one that cannot exist is refused by its cells. The
    // one that the check passed gives the gear's basics, the hob's datum and the tip diameter.
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    // The new objects replace the old ones before the first read of this sheet: a cell that fails
    // to convert leaves them filled up to that cell.
    auto gear = formulas::GearCells::newShiftedGear(*read.gear);
    s.semitopGear = gear;
    const double finishedShift = in.number(semi::kFinishedProfileShift, inputColumn);
    gear->thicknessValue = finishedShift;
    s.stockPerFlank = in.number(semi::kStockPerFlank, inputColumn);

    // The cutting state: the stock of both flanks taken off the tooth space at the base circle,
    // the normal stock made transverse by 1 / cos βb.
    const double spaceAngle = gear->baseSpaceWidthAngleDeg();
    const double transverseStock = core::div(s.stockPerFlank, core::checkedCos(gear->baseHelixAngle()));
    const double stockAngle =
        core::div(core::checked(transverseStock * kBothFlanksDegrees), core::checked(gear->baseDiameter() * core::PI));
    gear->thicknessValue = gear->profileShiftForSpaceAngle(core::checked(spaceAngle - stockAngle));

    auto hob = geometry::newHobData();
    s.semitopHob = hob;
    hob->module = gear->normalModule;
    hob->pressureAngle = gear->normalPressureAngle;
    hob->addendum = read.rack.addendum;
    hob->toothThickness = read.rack.toothThickness;
    gen::readHobDepthCells(hobSheet, *hob);
    hob->chamferFlag = geometry::HobData::kYes;
    hob->chamferAngle = in.number(semi::kHobChamferAngleInput);
    hob->protuberanceFlag = geometry::HobData::kNo;

    s.outsideDiameter = read.tipDiameter;
    // The finished gear and the gear with the stock left on, cut by this hob to this tip.
    const geometry::RackDatum rack{hob->addendum, hob->toothThickness};
    geometry::GearData finished = *gear;
    finished.thicknessValue = finishedShift;
    requireGear(in, finished, s.outsideDiameter, rack, semi::kFinishedProfileShiftRow, inputColumn);
    requireGear(in, *gear, s.outsideDiameter, rack, semi::kStockPerFlankRow, inputColumn);

    const layout::EndMillCells t = layout::readEndMill(in, semi::kEndMill, inputColumn);
    buildEndMillTool(t.noseRadius, t.tipDiameter, t.taperAngle, t.fluteLength, t.toolLength, t.shoulderAngle,
                     t.shankDiameter, t.holderDiameter);
    if (s.abortFlag == -1) return;

    s.chamferDiameter = in.number(semi::kChamferDiameter, inputColumn);
    // In column C the chamfer pressure angle is the hob's chamfer angle C19, read once.
    const host::CellRange hobAngleCell = wb::parseRange(semi::kHobChamferAngle);
    s.chamferPressureAngle = hobAngleCell.row1 == semi::kChamferPressureAngleRow && hobAngleCell.column1 == inputColumn
                                 ? hob->chamferAngle
                                 : in.number(semi::kChamferPressureAngle, inputColumn);
    s.toolUsedLength = in.number(semi::kToolUsedLength, inputColumn);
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
