/*
 * Module of the hob profile check sheet. readHobProfileInputs builds a HobData from the input
 * column and stores it in the module state. writeHobProfilePoints turns it into the rack outline
 * on wsHobGenerationData plus four marker points on this sheet. scaleHobProfileChart then sizes
 * the active sheet's chart to that outline. drawHobProfileCheck runs these steps in that order.
 * calcChamferHeight builds its own local HobData and combines it with gear values from the
 * gear/hob sheet. reflectToHobGeneration copies the input column back through writeInputCell, so
 * changed cells still clear done marks. Both exits write the credit block and hide the sheet.
 */
#include "sheets/hob_profile_check_sheet.hpp"

#include <iterator>
#include <string_view>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/hob_profile_check.hpp"
#include "layout/workbook.hpp"
#include "sheets/hob_generation_sheet.hpp"

namespace zel::sheets::wsHobProfileCheck {

using core::Variant;
namespace pc = layout::hob_profile_check;
namespace hg = layout::hob_generation;
namespace data = layout::hob_generation_data;

namespace {

struct HobProfileCheckState {
    // Shared ownership: a caller that took hobProfile() keeps its object alive after a later
    // reading replaces this one.
    std::shared_ptr<geometry::HobData> hob;
};
core::ModuleState<HobProfileCheckState> moduleState("wsHobProfileCheck");

// Axis indexes for the chart's scale calls: 1 for the category (x) axis, 2 for the value (y) axis.
constexpr int32_t kCategoryAxis = 1;
constexpr int32_t kValueAxis = 2;

wb::Sheet checkSheet() { return wb::sheet(pc::kCodeName); }

// The credit block, then the gear/hob sheet selected and this sheet hidden.
void leaveForHobGeneration() {
    formulas::SheetUtilities::writeProfileCheckCredit();
    hg::sheet().select();
    checkSheet().setVisible(false);
}

}  // namespace

std::shared_ptr<geometry::HobData> hobProfile() { return moduleState->hob; }

void drawHobProfileCheck() {
    // The inputs first: a cell the reader refuses stops the run with the outline as it was.
    readHobProfileInputs();
    wb::Sheet plot = wb::sheet(data::kCodeName);
    plot.unprotect();
    // The old points are cleared before the new ones are written. Otherwise a shorter outline
    // would leave the previous drawing's tail rows in B4:C100.
    clearHobProfilePoints();
    writeHobProfilePoints();
    scaleHobProfileChart();
    formulas::SheetUtilities::writeProfileCheckCredit();
    plot.protect();
}

void clearHobProfilePoints() { wb::sheet(data::kCodeName).clearContents(pc::kOutlineCells); }

void readHobProfileInputs() {
    // The new object takes the module's place first: a cell that is no number leaves it filled
    // up to that cell.
    auto hob = geometry::newHobData();
    moduleState->hob = hob;
    const wb::InputReader s(checkSheet(), pc::kSheetLabel, core::kStopDrawing);
    hob->module = s.number(pc::kNormalModule, wb::Need::Positive);
    hob->pressureAngle = s.number(pc::kPressureAngle, wb::Need::Positive);
    hob->addendum = s.number(pc::kAddendum);
    hob->toothThickness = s.number(pc::kToothThickness);
    hob->wholeDepth = s.number(pc::kWholeDepth);
    hob->tipRadius = s.number(pc::kTipRadius, wb::Need::NonNegative);
    // The two flags are taken as plain text, with no check.
    hob->chamferFlag = s.sheet().text(pc::kChamferFlag);
    hob->chamferHeight = s.number(pc::kChamferHeight);
    hob->chamferAngle = s.number(pc::kChamferAngle);
    hob->protuberanceFlag = s.sheet().text(pc::kProtuberanceFlag);
    hob->protuberanceAmount = s.number(pc::kProtuberanceAmount);
    hob->protuberanceAngle = s.number(pc::kProtuberanceAngle);
    hob->protuberanceHeight = s.number(pc::kProtuberanceHeight);
}

void writeHobProfilePoints() {
    const auto hob = moduleState->hob;
    // Guards the case where this step runs as its own entry before any readHobProfileInputs.
    if (!hob) core::raise(core::kErrObjectNotSet);
    const core::VariantArray outline = hob->rackOutline(pc::kOutlineStepDegrees);
    wb::Sheet plot = wb::sheet(data::kCodeName);
    data::writeTable(plot, data::kRackOutline, outline);

    const double m = hob->module;
    // The markers are two vertical lines half a pitch either side of x = 0, spanning -reach to
    // +reach. Example: m = 2 puts them at x = ±3.1416.
    const double halfPitch = core::checked(core::PI * m / 2.0);
    const double reach = core::checked(pc::kMarkerHalfHeightModules * m);
    wb::Sheet s = checkSheet();
    s.unprotect();
    s.setRange(pc::kLeftMarkerLowX, Variant(-halfPitch));
    s.setRange(pc::kLeftMarkerLowY, Variant(-reach));
    s.setRange(pc::kLeftMarkerHighX, Variant(-halfPitch));
    s.setRange(pc::kLeftMarkerHighY, Variant(reach));
    s.setRange(pc::kRightMarkerLowX, Variant(halfPitch));
    s.setRange(pc::kRightMarkerLowY, Variant(-reach));
    s.setRange(pc::kRightMarkerHighX, Variant(halfPitch));
    s.setRange(pc::kRightMarkerHighY, Variant(reach));
    s.protect();
}

void scaleHobProfileChart() {
    const wb::Sheet plot = wb::sheet(data::kCodeName);
    // Bounds are rounded down to whole numbers, and the maxima get +1. Example: x in [-3.2, 3.2]
    // and y in [-2.5, 5.3] give xMin -4, xMax 4, yMin -3, yMax 6.
    const double xMin = core::intFloor(wb::minOf(plot, pc::kOutlineX));
    const double xMax = core::checked(core::intFloor(wb::maxOf(plot, pc::kOutlineX)) + 1.0);
    const double yMin = core::intFloor(wb::minOf(plot, pc::kOutlineY));
    const double yMax = core::checked(core::intFloor(wb::maxOf(plot, pc::kOutlineY)) + 1.0);

    // The x window as the outline needs it, or widened to the y span where that is the larger.
    double xLow = xMin, xHigh = xMax;
    // Continuing the example: 2·4 = 8 < 1.4·9 = 12.6, so x widens to floor(-6.3) = -7 .. 7. A
    // wider outline keeps its own xMin..xMax.
    if (2.0 * xMax < kChartAspect * (yMax - yMin)) {
        xLow = core::intFloor(core::checked(kChartAspect * (yMin - yMax) / 2.0));
        xHigh = -xLow;
    }
    // The y top comes from the aspect, not from yMax. Example: -3 + 14/1.4 gives 7, so y spans
    // -3..7.
    const double yHigh = core::checked(yMin + 2.0 * xHigh / kChartAspect);

    wb::Sheet active = wb::activeSheet();
    // The chart is taken from the active sheet, so it must be the sheet that holds chart
    // kChartNumber.
    wb::Chart chart = active.chart(pc::kChartNumber);
    active.unprotect();
    chart.setMinimumScale(kValueAxis, yMin);
    chart.setMaximumScale(kValueAxis, yHigh);
    chart.setMinimumScale(kCategoryAxis, xLow);
    chart.setMaximumScale(kCategoryAxis, xHigh);
    active.protect();
    active.selectRange(layout::kHomeCell);
}

void calcChamferHeight() {
    const wb::InputReader s(checkSheet(), pc::kSheetLabel);
    // Local object: the drawn module-state hob is left untouched, and the protuberance cells are
    // not read.
    geometry::HobData hob;
    hob.module = s.number(pc::kNormalModule, wb::Need::Positive);
    hob.pressureAngle = s.number(pc::kPressureAngle, wb::Need::Positive);
    hob.addendum = s.number(pc::kAddendum);
    hob.toothThickness = s.number(pc::kToothThickness);
    hob.wholeDepth = s.number(pc::kWholeDepth);
    hob.tipRadius = s.number(pc::kTipRadius, wb::Need::NonNegative);
    hob.chamferFlag = s.sheet().text(pc::kChamferFlag);
    hob.chamferAngle = s.number(pc::kChamferAngle);

    // The gear values are read after the hob cells, so a refused hob cell stops the run before any
    // gear cell is read.
    const wb::InputReader gear = hg::inputs(hg::sheet());
    const double z = hg::readTeeth(gear);
    const double beta = gear.number(hg::kHelixAngle, wb::Need::Number, hg::kHelixAngleName);
    const double xn = gear.number(hg::kShownProfileShift);
    const double d = s.number(pc::kChamferStartDiameter);

    // The search is bounded: a diameter no chamfer height reaches gives 999999.
    const double height = hob.chamferHeightForDiameter(z, beta, xn, d);

    wb::Sheet active = wb::activeSheet();
    active.unprotect();
    checkSheet().setRange(pc::kChamferHeightResult, Variant(height));
    active.protect();
}

void reflectToHobGeneration() {
    const int32_t answer =
        wb::msgBox("内容をホブ創成図へ反映して大丈夫ですか？", host::kYesNo + host::kQuestion, "確認");
    if (answer == host::kAnswerYes) {
        // The gear/hob cells are input cells: written without unprotecting, and with events off
        // so that its change handler does not run for them; a changed value still makes the
        // results of the processes that read it stale.
        wb::setEnableEvents(false);
        const wb::Sheet s = checkSheet();
        const std::string_view targets[] = {
            hg::kNormalModule,          hg::kPressureAngle,       hg::kHobAddendum,           hg::kHobToothThickness,
            hg::kHobWholeDepth,         hg::kHobTipRadius,        hg::kHobChamferFlag,        hg::kHobChamferHeight,
            hg::kHobChamferAngle,       hg::kHobProtuberanceFlag, hg::kHobProtuberanceAmount, hg::kHobProtuberanceAngle,
            hg::kHobProtuberanceHeight,
        };
        // Ties the list to the input rows, so a row count that no longer matches fails to compile.
        static_assert(std::size(targets) == pc::kInputLastRow - pc::kInputFirstRow + 1);
        int64_t row = pc::kInputFirstRow;
        // Row kInputFirstRow + n goes to targets[n]. Each write compares first, so only changed
        // cells clear done marks.
        for (std::string_view target : targets)
            wsHobGeneration::writeInputCell(target, s.cell(row++, pc::kInputColumn));
        // Events come back on only on this path, the only one that turned them off.
        wb::setEnableEvents(true);
    }
    // Runs on either answer, so No also returns to the gear/hob sheet.
    leaveForHobGeneration();
}

void returnToHobGeneration() { leaveForHobGeneration(); }

}  // namespace zel::sheets::wsHobProfileCheck
