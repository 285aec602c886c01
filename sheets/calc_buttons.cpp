#include "sheets/calc_buttons.hpp"

#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "db/end_mill_database.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "layout/saved_data_list.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/documents.hpp"

namespace zel::sheets::CalcButtons {

namespace {

core::ModuleState<CalcButtonsState> moduleState("CalcButtons");

constexpr std::string_view kChamferZ = kDocumentCodeNames[ZEL_DOC_wsChamferZ];
constexpr std::string_view kChamferX = kDocumentCodeNames[ZEL_DOC_wsChamferX];
constexpr std::string_view kChamferB = kDocumentCodeNames[ZEL_DOC_wsChamferB];
constexpr std::string_view kSemitopGeneration = kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration];

// axial approach: the chamfer cutter (nose radius, tip diameter, taper angle, flute length);
// the others: tool length, holder diameter and the six end-mill dimensions.
constexpr CutterRows kCutterRows[] = {
    {kChamferZ, 32, 35},
    {kChamferX, 29, 36},
    {kChamferB, 23, 30},
    {kSemitopGeneration, 22, 29},
};

// The tool model: row 8 of the tool column on three sheets, C6 on the semitopping sheet.
constexpr int64_t kToolModelRow = 8;
constexpr std::string_view kSemitopToolModel = "C6";

// The semitopping's plot table and point row begin in column B.
constexpr int16_t kSemitopFirstColumn = 2;

constexpr std::string_view kEndMillForm = "EndMillForm";
constexpr std::string_view kModelBox = "ComboBox1";
constexpr std::string_view kNcOutputSettingsForm = "NcOutputSettingsForm";

constexpr const char* kToolDataMissing = "工具諸元を全て入力してください。";

// wsChamferZ: the settings of the flank path copied into the flank's side of the root path (each
// read as the sheet states it, so that what the root would refuse is refused by its flank cell).
constexpr wb::RowInput kFlankSettings[] = {layout::chamfer_z::kStartOffset, layout::chamfer_z::kStartAxialDepth,
                                           layout::chamfer_z::kStartDiameter};
constexpr int64_t kRootSettingRows[] = {layout::chamfer_z::kRootOffsetRow, layout::chamfer_z::kRootAxialDepthRow,
                                        layout::chamfer_z::kRootStartDiameterRow};

const CutterRows* cutterRowsOf(std::string_view codeName) {
    for (const auto& rows : kCutterRows)
        if (rows.codeName == codeName) return &rows;
    return nullptr;
}

layout::Side need(std::optional<layout::Side> side) {
    if (!side) core::raise(core::kErrInvalidCall);
    return *side;
}

// Steps 1 to 3 of every calculation button but the semitopping: the column, the check, and
// whether the pipeline may start.
bool toolDataEntered(int16_t column) {
    state().toolColumn = column;
    checkToolDataEntered();
    return state().abortFlag != kAbort;
}

}  // namespace

CalcButtonsState& state() { return moduleState.get(); }

void checkToolDataEntered() {
    auto& st = state();
    st.abortFlag = 0;
    wb::Sheet active = wb::activeSheet();
    const CutterRows* rows = cutterRowsOf(active.codeName());
    if (!rows) return wb::refuse(st.abortFlag, {kToolDataMissing, core::kStopCalculation});
    // The cells of the column in row order; an empty one is named ("セルC32、C34が空欄です。").
    const host::CellRange range = wb::cellRange(rows->firstRow, st.toolColumn, rows->lastRow, st.toolColumn);
    const core::VariantArray values = active.values(a1::format(range));
    std::string empty;
    for (int32_t i = values.lower1(); i <= values.upper1(); ++i) {
        if (!values(i, values.lower2()).isEmpty()) continue;
        empty += empty.empty() ? "セル" : "、";
        empty += wb::cellAddress(rows->firstRow + (i - values.lower1()), st.toolColumn);
    }
    if (!empty.empty()) wb::refuse(st.abortFlag, {kToolDataMissing, empty + "が空欄です。", core::kStopCalculation});
}

void calcChamferZ(std::optional<layout::Side> side) {
    const layout::Side s = need(side);
    if (!toolDataEntered(s == layout::Side::Left ? layout::chamfer_z::kLeftColumn : layout::chamfer_z::kRightColumn))
        return;
    paths::AxisAppFlank::calcAxisAppFlank(s);
}

void calcChamferZRoot() {
    if (!toolDataEntered(layout::chamfer_z::kRootColumn)) return;
    paths::AxisAppRoot::calcAxisAppRoot();
}

void calcChamferX(std::optional<layout::Side> side) {
    const layout::Side s = need(side);
    if (!toolDataEntered(s == layout::Side::Left ? layout::chamfer_x::kLeftColumn : layout::chamfer_x::kRightColumn))
        return;
    // Never the section at an axial position: section mode off, axial position 0.
    paths::DiaApp::calcDiaApp(s, 0, 0.0);
}

void calcChamferB(std::optional<layout::Side> side) {
    const layout::Side s = need(side);
    if (!toolDataEntered(s == layout::Side::Left ? layout::chamfer_b::kLeftColumn : layout::chamfer_b::kRightColumn))
        return;
    paths::BallDeburr::calcBallDeburr(s);
}

void calcSemitopGeneration() {
    auto& st = state();
    st.abortFlag = 0;
    st.toolColumn = kColumnC;
    st.semitopPlotColumn = kSemitopFirstColumn;
    st.semitopCoordColumn = kSemitopFirstColumn;
    st.semitopTurnAngle = 0;
    checkToolDataEntered();
    if (st.abortFlag != kAbort) {
        // calcSemiTop reads the four values and never changes them
        paths::SemiTopCalc::calcSemiTop(st.toolColumn, st.semitopPlotColumn, st.semitopCoordColumn,
                                        st.semitopTurnAngle);
        wb::sheet(kSemitopGeneration).protect();
    }
    // in every case, a refused check too: the saved-job list shown and selected, then the sheet
    wb::Sheet list = wb::sheet(layout::saved_data_list::kCodeName);
    list.setVisible(true);
    list.select();
    wb::sheet(kSemitopGeneration).select();
}

void copyFlankToRootSettings(std::optional<layout::Side> side) {
    const int64_t column =
        need(side) == layout::Side::Left ? layout::chamfer_z::kLeftColumn : layout::chamfer_z::kRightColumn;
    wb::Sheet sheet = wb::sheet(kChamferZ);
    const wb::InputReader in(sheet, layout::chamfer_z::kSheetLabel, core::kStopProcessing);
    double values[3];
    for (int i = 0; i < 3; ++i) values[i] = in.number(kFlankSettings[i], column);
    for (int i = 0; i < 3; ++i) sheet.setCell(kRootSettingRows[i], column, core::Variant(values[i]));
}

void showNcOutputSettingsModeless() { wb::form(kNcOutputSettingsForm).show(false); }

void openToolDbForm() {
    db::EndMillDatabase::loadEndMillLists();
    wb::Sheet active = wb::activeSheet();
    const std::string codeName = active.codeName();
    const int16_t column = core::toInteger(static_cast<double>(active.activeCell().second));
    if (codeName == kChamferX || codeName == kChamferZ || codeName == kChamferB)
        wb::form(kEndMillForm).control(kModelBox).setValue(active.cell(kToolModelRow, column));
    else if (codeName == kSemitopGeneration)
        wb::form(kEndMillForm).control(kModelBox).setValue(active.range(kSemitopToolModel));
    wb::form(kEndMillForm).show(false);
}

}  // namespace zel::sheets::CalcButtons
