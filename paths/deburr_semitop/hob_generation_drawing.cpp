// HobGenerationProfile: the drawing of the gear/hob sheet from the gear and hob last read.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation_data.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace zel::paths::HobGenerationProfile {

namespace gen = layout::hob_generation;
namespace data = layout::hob_generation_data;

namespace {

// The rack outline and everything rolled from it are drawn with the tip arc in 5° steps.
constexpr double kArcStepDeg = 5;
// Rows past the last point that series 1 and series 2 / 7 cover (rows the clearing left empty).
constexpr int64_t kRackSeriesMargin = 6;
constexpr int64_t kProfileSeriesMargin = 7;

// Binds a series to the table of `column`: X values from that column, values from the next,
// rows kFirstRow to lastRow.
void bindSeries(wb::Chart& chart, int32_t series, const wb::Sheet& plot, int64_t column, int64_t lastRow) {
    chart.setSeriesXValues(series, plot, wb::cellRange(data::kFirstRow, column, lastRow, column));
    chart.setSeriesValues(series, plot, wb::cellRange(data::kFirstRow, column + 1, lastRow, column + 1));
}

template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

}  // namespace

double largestRackPositions(double alpha) {
    // the outline's last index, 2n + 13 with n = RoundUp((90 - alpha) / step, 0) - 1; one empty
    // row follows each position
    const double n = std::max(0.0, std::ceil((90.0 - alpha) / kArcStepDeg) - 1.0);
    const double outlineRows = 2.0 * n + 14.0;
    const double rows = double(host::kMaxRows - data::kFirstRow + 1 - kRackSeriesMargin);
    // positions p take p · (outlineRows + 1) - 1 rows
    return std::floor((rows + 1.0) / (outlineRows + 1.0));
}

void drawHobGeneration() {
    auto& s = state();
    wb::Sheet sheet = wb::sheet(gen::kCodeName);
    wb::Chart chart = sheet.chart(gen::kChart);
    wb::Sheet plot = wb::sheet(data::kCodeName);
    geometry::HobData& hob = need(s.hobSheetHob);
    geometry::GearData& gear = need(s.hobSheetGear);

    // Failed hob checks (each has shown its message): the series show the empty rows only.
    if (hob.validate()) {
        bindSeries(chart, gen::kSeriesRackPositions, plot, data::kRackPositions, data::kEmptySeriesLastRow);
        bindSeries(chart, gen::kSeriesGeneratedProfile, plot, data::kGeneratedProfile, data::kEmptySeriesLastRow);
        bindSeries(chart, gen::kSeriesFinishedSpace, plot, data::kFinishedSpace, data::kEmptySeriesLastRow);
        return;
    }

    data::writeTable(plot, data::kRackOutline, hob.rackOutline(kArcStepDeg));

    // The gear at cutting: an unknown tooth-thickness kind stops the whole run here.
    const double z = gear.teeth;
    const double beta = gear.helixAngle;
    const double xn = gear.normalProfileShift();
    const double a = s.rollStepNumerator, b = s.rollStepDenominator;
    data::writeTable(plot, data::kTransverseRack, hob.transverseRackOutline(kArcStepDeg, beta, xn));

    int64_t last = data::writeTable(plot, data::kRackPositions, hob.rackPositions(kArcStepDeg, z, beta, xn, a, b));
    bindSeries(chart, gen::kSeriesRackPositions, plot, data::kRackPositions, last + kRackSeriesMargin);

    data::writeTable(plot, data::kOutsideCircle, gear.circlePoints(s.outsideDiameter));
    data::writeTable(plot, data::kPitchCircle, gear.circlePoints(gear.pitchDiameter()));
    data::writeTable(plot, data::kBaseCircle, gear.circlePoints(gear.baseDiameter()));
    data::writeTable(plot, data::kRootCircle, gear.circlePoints(hob.rootDiameter(z, beta, xn)));
    data::writeTable(plot, data::kFormCircle, gear.circlePoints(hob.formDiameter(z, beta, xn)));

    last = data::writeTable(plot, data::kGeneratedProfile, hob.generatedProfile(kArcStepDeg, z, beta, xn, a, b));
    bindSeries(chart, gen::kSeriesGeneratedProfile, plot, data::kGeneratedProfile, last + kProfileSeriesMargin);

    // The finished gear's tooth space (C11; a kind without a solver draws it for a shift of 0).
    const double alphaN = gear.normalPressureAngle;
    const double dp = gear.measuringParameter;
    const double finishedShift = core::toDouble(geometry::gtm::profileShiftFromMeasurement(
        z, gear.normalModule, alphaN, beta, s.finishedThicknessValue, dp, gear.thicknessKind));
    const double spaceAngleDeg =
        (180.0 / core::PI) * geometry::gtm::baseSpaceWidthAngle(z, alphaN, beta, finishedShift);
    last = data::writeTable(plot, data::kFinishedSpace, gear.involuteSpacePoints(s.outsideDiameter, spaceAngleDeg));
    bindSeries(chart, gen::kSeriesFinishedSpace, plot, data::kFinishedSpace, last + kProfileSeriesMargin);

    data::writeTable(plot, data::kPitchSector, gear.pitchSectorPoints(s.outsideDiameter));

    if (s.thicknessKind == gen::ThicknessKind::OverBall) {
        data::writeTable(plot, data::kBall, gear.ballOutline(dp));
        data::writeTable(plot, data::kBallTransverse, gear.ballTransverseOutline(dp));
        data::writeTable(plot, data::kBallContactCircle, gear.circlePoints(gear.ballContactDiameter(dp)));
        data::writeTable(plot, data::kBallSpace,
                         gear.involuteSpacePoints(s.outsideDiameter, gear.reducedBaseSpaceAngleDeg(dp)));
        sheet.control(gen::kOverBallButton).setVisible(true);
    } else {
        plot.setColumnWidth(data::kBallTablesWidth, data::kHiddenColumnWidth);
        sheet.control(gen::kOverBallButton).setVisible(false);
    }

    double chamferStart = s.outsideDiameter;
    double thicknessAtOutside = 0;
    if (s.chamferFlag == layout::Machining::On) {
        chamferStart = hob.chamferStartDiameter(z, beta, xn);
        thicknessAtOutside = hob.chamferToothThicknessAt(z, beta, xn, s.outsideDiameter);
    } else {
        thicknessAtOutside = gear.toothThicknessAt(s.outsideDiameter);
    }
    sheet.setRange(gen::kChamferStartDiameter, core::Variant(chamferStart));
    sheet.setRange(gen::kToothThicknessAtOutside, core::Variant(thicknessAtOutside));
    sheet.setRange(gen::kChamferDepth, core::Variant(core::checked((s.outsideDiameter - chamferStart) / 2.0)));
    sheet.setRange(gen::kFlankStockAtOutside,
                   core::Variant(core::checked((gear.toothThicknessAt(s.outsideDiameter) - thicknessAtOutside) / 2.0)));
    sheet.setRange(gen::kUndercut, core::Variant(hob.undercut(z, beta, xn)));
    sheet.setRange(gen::kFormDiameter, core::Variant(hob.formDiameter(z, beta, xn)));
    sheet.setRange(gen::kRootDiameter, core::Variant(hob.rootDiameter(z, beta, xn)));

    // Every result that a process reads is written: they now count as made from the gear and hob
    // cells, which the reads before this drawing took with events off. (The measuring circles
    // after them are the chart's alone.)
    gen::recordResults();
    writeMeasurementColumns();
}

}  // namespace zel::paths::HobGenerationProfile
