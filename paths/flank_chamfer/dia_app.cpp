// DiaApp: the pipeline, the gear and input reading with their checks, the cutter, the done marks.
#include "paths/flank_chamfer/dia_app.hpp"

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"

namespace zel::paths::DiaApp {

namespace {

constexpr const char* kStopCalculation = "計算を中止します。";

// Shows an input check's message with the closing line and sets the abort flag.
void refuse(const std::string& message) {
    wb::msgBox(wb::lines({message, kStopCalculation}));
    state().abortFlag = -1;
}

double number(const wb::Sheet& sheet, int64_t row, int64_t column) { return core::toDouble(sheet.cell(row, column)); }

// The status cell of a side on wsMakeProgram ("" for a side that has none).
const char* statusCell(const std::string& side) {
    if (side == "L") return "H9";
    if (side == "R") return "H10";
    return "";
}

}  // namespace

// ---- pipeline -----------------------------------------------------------------------------------

void calcDiaApp(const std::string& side, int16_t sectionMode, double axialValue) {
    auto& s = state();
    s.abortFlag = 0;
    int16_t column = 0;
    if (side == "L") column = 3;
    else if (side == "R") column = 4;

    readGearData();
    readDiaAppInput(column);
    if (s.abortFlag == -1) return;
    readDiaAppTool(column);
    if (s.abortFlag == -1) return;
    diaAppPathPoints();
    if (s.abortFlag == -1) return;
    if (side == "L") mirrorLeftPath();
    diaAppBallCircles();
    diaAppToolSections(axialValue);
    diaAppTableAndOutlines();

    wb::setScreenUpdating(false);
    clearDiaApp(side, sectionMode);
    writeDiaApp(side, sectionMode);
    wb::setScreenUpdating(true);
    markDone(side);
    wb::sheet("wsChamferX").select();
}

void readGearData() {
    auto& s = state();
    wb::Sheet hob = wb::sheet("wsHobGeneration");
    auto gear = geometry::newGearData();
    s.gear = gear;
    gear->teeth = core::toDouble(hob.range("C5"));
    gear->normalModule = core::toDouble(hob.range("C6"));
    gear->normalPressureAngle = core::toDouble(hob.range("C7"));
    gear->helixAngle = core::toDouble(hob.range("C8"));
    gear->thicknessKind = core::toText(hob.range("C9"));
    gear->thicknessValue = core::toDouble(hob.range("C10"));
    gear->measuringParameter = core::toDouble(hob.range("C12"));
    s.outsideDiameter = core::toDouble(hob.range("C13"));
}

void markDone(const std::string& side) {
    wb::Sheet program = wb::sheet("wsMakeProgram");
    program.unprotect();
    const std::string cell = statusCell(side);
    if (!cell.empty()) program.setRange(cell, core::Variant("済"));
    program.protect();
}

void clearDoneMark(const std::string& side) {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    wb::Sheet program = wb::sheet("wsMakeProgram");
    program.unprotect();
    const std::string cell = statusCell(side);
    if (!cell.empty()) program.setRange(cell, core::Variant(std::string()));
    program.protect();
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
}

// ---- inputs and cutter --------------------------------------------------------------------------

void readDiaAppInput(int16_t column) {
    auto& s = state();
    wb::Sheet in = wb::sheet("wsChamferX");
    const double pi = core::PI;

    s.ballRadius = number(in, 31, column);
    s.machiningFlag = core::toText(in.cell(15, column));
    s.toolAngle = number(in, 16, column);
    s.pitchAngle = (number(in, 17, column) * pi) / 180.0;
    s.startRadius = number(in, 18, column) / 2.0;
    s.approachStartZ = number(in, 19, column);
    s.approachXOffset = number(in, 20, column);
    s.approachStartC = -number(in, 21, column);
    s.endZ = number(in, 22, column);
    s.startZ = number(in, 23, column);
    s.endDepth = number(in, 24, column);
    s.startDepth = number(in, 25, column);
    s.endC = -number(in, 26, column);
    s.startC = -number(in, 27, column);
    s.approachSectionStep = number(in, 36, 10);

    // A start diameter at most 0.0001 below the base diameter is lifted onto it.
    const double db = detail::need(s.gear).baseDiameter();
    const double below = 2.0 * s.startRadius - db;
    if (below < 0.0 && below >= -0.0001) s.startRadius = s.startRadius + 0.00005;

    if (db / 2.0 > s.startRadius) {
        refuse("歯元加工開始径は基礎円径より大きな値を入力してください。");
        return;
    }
    if (s.startRadius > s.outsideDiameter / 2.0) refuse("歯元加工開始径は外径より小さな値を入力してください。");
}

void readDiaAppTool(int16_t column) {
    auto& s = state();
    wb::Sheet in = wb::sheet("wsChamferX");
    const double noseRadius = number(in, 31, column);
    const double tipDiameter = number(in, 32, column);
    const double taperAngle = number(in, 33, column);
    const double fluteLength = number(in, 34, column);
    const double shoulderAngle = number(in, 35, column);
    const double shankDiameter = number(in, 36, column);
    const double toolLength = number(in, 29, column);
    const double holderDiameter = number(in, 30, column);
    buildEndMillTool(noseRadius, tipDiameter, taperAngle, fluteLength, toolLength, shoulderAngle, shankDiameter,
                     holderDiameter);

    // Built whatever the cutter check said; the pipeline looks at the abort flag afterwards.
    auto tip = geometry::newToolTipProfile();
    s.tipProfile = tip;
    tip->tipRadius = number(in, 31, column);
    tip->setVirtualTipWidth(number(in, 32, column));
    tip->flankAngle = number(in, 33, column);
    tip->height = number(in, 34, column);
}

}  // namespace zel::paths::DiaApp
