// The default workbook (every sheet of the catalogue with its charts, controls and list object)
// and the connection of a host to a zelcore library.
#include <array>
#include <string_view>

#include "standin/host.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/documents.hpp"

namespace zel::standin {

namespace {

struct TabName {
    std::string_view codeName, tabName;
};
constexpr TabName kTabNames[] = {
    {"wsAuxiliaryA", "切削速度・送り量の確認"},
    {"wsAuxiliaryB", "DB連携保存"},
    {"wsMainNcProgram", "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ"},
    {"wsMenu", "メニュー画面"},
    {"wsSemitopCoordinates", "歯先面取り加工座標"},
    {"wsHobGeneration", "ホブ創成図"},
    {"wsMakeProgram", "NCプログラム作成"},
};

constexpr int32_t kSeriesPerChart = 16;
constexpr std::string_view kChart1 = "グラフ 1";
constexpr std::string_view kChart2 = "グラフ 2";

struct ChartPlace {
    std::string_view codeName, chartName;
};
constexpr ChartPlace kCharts[] = {
    {"wsChamferB", kChart1},
    {"wsChamferBCoordinates", kChart1},
    {"wsChamferX", kChart1},
    {"wsChamferX", kChart2},
    {"wsChamferXCoordinates", kChart1},
    {"wsChamferZ", kChart1},
    {"wsChamferZCoordinates", kChart1},
    {"wsHobGeneration", kChart1},
    {"wsSemitopCoordinates", kChart1},
    {"wsSemitopGeneration", kChart1},
    {"wsHobProfileCheck", kChart1},
};

struct ControlPlace {
    std::string_view codeName, name, typeName;
};
constexpr ControlPlace kControls[] = {
    {"wsChamferX", "OptionButton_L", "OptionButton"},
    {"wsChamferX", "OptionButton_R", "OptionButton"},
    {"wsMenu", "CheckBox1", "CheckBox"},
    {"wsMenu", "CheckBox2", "CheckBox"},
    {"wsMenu", "CheckBox3", "CheckBox"},
    {"wsMenu", "CheckBox4", "CheckBox"},
    {"wsHobGeneration", "CommandButton_obdOnOff", "CommandButton"},
    {"wsSavedDataList", "CommandButton1", "CommandButton"},
    {"wsSavedDataList", "CommandButton3", "CommandButton"},
    {"wsSavedDataList", "CommandButton_load", "CommandButton"},
    {"wsSavedDataList", "CommandButton_delete", "CommandButton"},
    {"wsPostSettings", "CommandButton_ncSettings", "CommandButton"},
    // the sheet buttons of the process sheets and of the NC-program sheet
    {"wsChamferZ", "CommandButton_calcL", "CommandButton"},
    {"wsChamferZ", "CommandButton_calcRoot", "CommandButton"},
    {"wsChamferZ", "CommandButton_calcR", "CommandButton"},
    {"wsChamferZ", "CommandButton_copyRootL", "CommandButton"},
    {"wsChamferZ", "CommandButton_copyRootR", "CommandButton"},
    {"wsChamferZ", "CommandButton_toolDb", "CommandButton"},
    {"wsChamferX", "CommandButton_calcL", "CommandButton"},
    {"wsChamferX", "CommandButton_calcR", "CommandButton"},
    {"wsChamferX", "CommandButton_toolDb", "CommandButton"},
    {"wsChamferB", "CommandButton_calcL", "CommandButton"},
    {"wsChamferB", "CommandButton_calcR", "CommandButton"},
    {"wsChamferB", "CommandButton_toolDb", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_calc", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_toolDb", "CommandButton"},
    {"wsMakeProgram", "CommandButton_ncSettings", "CommandButton"},
    // the buttons of the menu, the gear/hob sheet, the navigation, the chart tools and the check and
    // conversion sheets, each named after the entry it runs (CommandButton_<entry>)
    {"wsMenu", "CommandButton_hideWorkSheets", "CommandButton"},
    {"wsMenu", "CommandButton_showAllSheets", "CommandButton"},
    {"wsMenu", "CommandButton_showStandardSheets", "CommandButton"},
    {"wsMenu", "CommandButton_restoreStandardView", "CommandButton"},
    {"wsMenu", "CommandButton_showMenuOnly", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferZ", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferX", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferB", "CommandButton"},
    {"wsMenu", "CommandButton_goToSemitopGeneration", "CommandButton"},
    {"wsMenu", "CommandButton_goToSavedDataList", "CommandButton"},
    {"wsMenu", "CommandButton_goToHobGeneration", "CommandButton"},
    {"wsMenu", "CommandButton_goToMakeProgram", "CommandButton"},
    {"wsMenu", "CommandButton_goToThicknessConversion", "CommandButton"},
    {"wsMenu", "CommandButton_goToHobProfileCheck", "CommandButton"},
    {"wsMenu", "CommandButton_goToGearDataConversion", "CommandButton"},
    {"wsMenu", "CommandButton_goToAuxiliaryC", "CommandButton"},
    {"wsMenu", "CommandButton_goToAuxiliaryD", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferZCoordinates", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferXCoordinates", "CommandButton"},
    {"wsMenu", "CommandButton_goToChamferBCoordinates", "CommandButton"},
    {"wsMenu", "CommandButton_goToSemitopCoordinates", "CommandButton"},
    {"wsMenu", "CommandButton_goToMainNcProgram", "CommandButton"},
    {"wsMenu", "CommandButton_showSavedJobs", "CommandButton"},
    {"wsMenu", "CommandButton_openNcOutputSettingsForm", "CommandButton"},
    {"wsMenu", "CommandButton_pickSettingsDbFile", "CommandButton"},
    {"wsMenu", "CommandButton_pickJobDbFile", "CommandButton"},
    {"wsMenu", "CommandButton_openDatabaseSetupForm", "CommandButton"},
    {"wsHobGeneration", "CommandButton_takeSuggestedHobValues", "CommandButton"},
    {"wsHobGeneration", "CommandButton_copyToHobProfileCheck", "CommandButton"},
    {"wsHobGeneration", "CommandButton_openGearDataConversion", "CommandButton"},
    {"wsHobGeneration", "CommandButton_openThicknessConversion", "CommandButton"},
    {"wsHobGeneration", "CommandButton_openHobProfileForm", "CommandButton"},
    {"wsHobGeneration", "CommandButton_openCuttingThicknessForm", "CommandButton"},
    {"wsHobGeneration", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsHobGeneration", "CommandButton_refreshHobMeasurement", "CommandButton"},
    {"wsHobGeneration", "CommandButton_fitGearChart", "CommandButton"},
    {"wsHobGeneration", "CommandButton_switchRackAndProfileSeries", "CommandButton"},
    {"wsHobGeneration", "CommandButton_switchSeriesGroups", "CommandButton"},
    {"wsHobGeneration", "CommandButton_toggleChartSeries", "CommandButton"},
    {"wsHobGeneration", "CommandButton_unprotectHobGenerationData", "CommandButton"},
    {"wsChamferB", "CommandButton_showCoordinateSheetChamferB", "CommandButton"},
    {"wsChamferX", "CommandButton_showCoordinateSheetChamferX", "CommandButton"},
    {"wsChamferZ", "CommandButton_showCoordinateSheetChamferZ", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_showCoordinateSheetSemitop", "CommandButton"},
    {"wsChamferZ", "CommandButton_showCuttingCheckSheet1", "CommandButton"},
    {"wsChamferX", "CommandButton_showCuttingCheckSheet2", "CommandButton"},
    {"wsChamferBCoordinates", "CommandButton_backToInputSheetChamferB", "CommandButton"},
    {"wsChamferXCoordinates", "CommandButton_backToInputSheetChamferX", "CommandButton"},
    {"wsChamferZCoordinates", "CommandButton_backToInputSheetChamferZ", "CommandButton"},
    {"wsSemitopCoordinates", "CommandButton_backToInputSheetSemitop", "CommandButton"},
    {"wsChamferZ", "CommandButton_backToMenu", "CommandButton"},
    {"wsChamferX", "CommandButton_backToMenu", "CommandButton"},
    {"wsChamferB", "CommandButton_backToMenu", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_backToMenu", "CommandButton"},
    {"wsChamferZCoordinates", "CommandButton_backToMenu", "CommandButton"},
    {"wsChamferXCoordinates", "CommandButton_backToMenu", "CommandButton"},
    {"wsChamferBCoordinates", "CommandButton_backToMenu", "CommandButton"},
    {"wsSemitopCoordinates", "CommandButton_backToMenu", "CommandButton"},
    {"wsAuxiliaryA", "CommandButton_backToMenu", "CommandButton"},
    {"wsHobGeneration", "CommandButton_goToMenu", "CommandButton"},
    {"wsMakeProgram", "CommandButton_goToMenu", "CommandButton"},
    {"wsSavedDataList", "CommandButton_goToMenu", "CommandButton"},
    {"wsMainNcProgram", "CommandButton_goToMenu", "CommandButton"},
    {"wsPostSettings", "CommandButton_goToMenu", "CommandButton"},
    {"wsChamferZ", "CommandButton_toggleChartSeries", "CommandButton"},
    {"wsChamferB", "CommandButton_toggleChartSeries", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_toggleChartSeries", "CommandButton"},
    {"wsChamferZ", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsChamferB", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsChamferZ", "CommandButton_fitGearChart", "CommandButton"},
    {"wsChamferB", "CommandButton_fitGearChart", "CommandButton"},
    {"wsSemitopGeneration", "CommandButton_fitGearChart", "CommandButton"},
    {"wsChamferZCoordinates", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsChamferBCoordinates", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsChamferXCoordinates", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsSemitopCoordinates", "CommandButton_openChartRangeForm", "CommandButton"},
    {"wsChamferZCoordinates", "CommandButton_fitGearChartToData", "CommandButton"},
    {"wsChamferBCoordinates", "CommandButton_fitGearChartToData", "CommandButton"},
    {"wsChamferXCoordinates", "CommandButton_fitGearChartToData", "CommandButton"},
    {"wsSemitopCoordinates", "CommandButton_fitGearChartToData", "CommandButton"},
    {"wsChamferX", "CommandButton_swapFlankValues", "CommandButton"},
    {"wsChamferX", "CommandButton_openChartRangeForm1", "CommandButton"},
    {"wsChamferX", "CommandButton_openChartRangeForm2", "CommandButton"},
    {"wsChamferX", "CommandButton_fitGearChart1", "CommandButton"},
    {"wsChamferX", "CommandButton_fitGearChart2", "CommandButton"},
    {"wsChamferX", "CommandButton_toggleChartSeries", "CommandButton"},
    {"wsChamferX", "CommandButton_openSectionStepForm", "CommandButton"},
    {"wsChamferX", "CommandButton_openPathVisibilityForm", "CommandButton"},
    {"wsChamferX", "CommandButton_unprotectHobGenerationData", "CommandButton"},
    {"wsChamferX", "CommandButton_eventsOn", "CommandButton"},
    {"wsChamferXCoordinates", "CommandButton_emptyMacro", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_drawHobProfileCheck", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_calcChamferHeight", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_reflectToHobGeneration", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_returnToHobGeneration", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_clearHobProfilePoints", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_readHobProfileInputs", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_writeHobProfilePoints", "CommandButton"},
    {"wsHobProfileCheck", "CommandButton_scaleHobProfileChart", "CommandButton"},
    {"wsGearDataConversion", "CommandButton_applyGearDataConversion", "CommandButton"},
    {"wsGearDataConversion", "CommandButton_closeGearDataConversion", "CommandButton"},
    {"wsThicknessConversion", "CommandButton_reflectThicknessToHobGeneration", "CommandButton"},
    {"wsThicknessConversion", "CommandButton_returnFromThicknessConversion", "CommandButton"},
};

// ---- the workbook's chart design ------------------------------------------------------------------
// The series that the workbook's charts hold by their design, over ranges that the procedures
// fill (the series the procedures bind themselves are not here). Each shows its Y column against
// its X column, the rows of the block that its writer fills at most.
struct DesignedSeries {
    std::string_view codeName, chartName;
    int32_t series;
    std::string_view dataSheet, xRange, yRange;
};
constexpr std::string_view kHobData = "wsHobGenerationData";
constexpr std::string_view kRadialPlot = "wsChamferXPlotData";
constexpr std::string_view kSemitopPlot = "wsSemitopPlotData";
constexpr DesignedSeries kDesignedSeries[] = {
    // the gear/hob sheet: the gear's circles (outside, pitch, base, root, form), the pitch sector,
    // the over-ball parts (ball, its transverse section, the contact circle, the space reduced for
    // the ball: the group that the series-group button shows with the profile) and the two
    // measuring circles, as the hob generation writes them on wsHobGenerationData
    {"wsHobGeneration", kChart1, 3, kHobData, "H4:H274", "I4:I274"},
    {"wsHobGeneration", kChart1, 4, kHobData, "J4:J274", "K4:K274"},
    {"wsHobGeneration", kChart1, 5, kHobData, "L4:L274", "M4:M274"},
    {"wsHobGeneration", kChart1, 6, kHobData, "N4:N274", "O4:O274"},
    {"wsHobGeneration", kChart1, 8, kHobData, "P4:P274", "Q4:Q274"},
    {"wsHobGeneration", kChart1, 9, kHobData, "Z4:Z8", "AA4:AA8"},
    {"wsHobGeneration", kChart1, 10, kHobData, "AB4:AB124", "AC4:AC124"},
    {"wsHobGeneration", kChart1, 11, kHobData, "AD4:AD124", "AE4:AE124"},
    {"wsHobGeneration", kChart1, 12, kHobData, "AF4:AF274", "AG4:AG274"},
    {"wsHobGeneration", kChart1, 13, kHobData, "AH4:AH9000", "AI4:AI9000"},
    {"wsHobGeneration", kChart1, 14, kHobData, "R4:R274", "S4:S274"},
    {"wsHobGeneration", kChart1, 15, kHobData, "T4:T274", "U4:U274"},
    // the hob profile check: the rack outline on wsHobGenerationData and the two marker lines
    {"wsHobProfileCheck", kChart1, 1, kHobData, "B4:B100", "C4:C100"},
    {"wsHobProfileCheck", kChart1, 2, "wsHobProfileCheck", "X5:X9", "Y5:Y9"},
    // the process charts in the tooth plane: the tooth profile the hob generates (the series that
    // the sheets' series buttons show and hide)
    {"wsChamferZ", kChart1, 12, kHobData, "V4:V9000", "W4:W9000"},
    {"wsChamferB", kChart1, 10, kHobData, "V4:V9000", "W4:W9000"},
    // the radial approach: the end mill's three outlines (as built, tilted, projected) and, behind
    // the paths, the tooth space with the flank offset (the series that the sheet's series button
    // shows and hides on both charts); on the section chart the three profiles turned to the
    // axial position (the generated profile, the finished space, the pitch sector)
    {"wsChamferX", kChart1, 1, kRadialPlot, "BG7:BG9000", "BH7:BH9000"},
    {"wsChamferX", kChart1, 2, kRadialPlot, "BI7:BI9000", "BJ7:BJ9000"},
    {"wsChamferX", kChart1, 3, kRadialPlot, "BK7:BK9000", "BL7:BL9000"},
    {"wsChamferX", kChart1, 6, kRadialPlot, "AU7:AU9000", "AV7:AV9000"},
    {"wsChamferX", kChart2, 5, kRadialPlot, "AN7:AN9000", "AO7:AO9000"},
    {"wsChamferX", kChart2, 6, kRadialPlot, "AP7:AP9000", "AQ7:AQ9000"},
    {"wsChamferX", kChart2, 7, kRadialPlot, "AR7:AR9000", "AS7:AS9000"},
    // the semitopping input chart, in the gear's transverse plane: the tooth space, the circle of
    // the chamfer diameter, the end mill at the chamfer point and (the series that the sheet's
    // series button shows and hides) its mirror on the other flank; the end mill's own outline
    // and its leaned outline
    {"wsSemitopGeneration", kChart1, 1, kSemitopPlot, "Q7:Q9000", "R7:R9000"},
    {"wsSemitopGeneration", kChart1, 2, kSemitopPlot, "O7:O9000", "P7:P9000"},
    {"wsSemitopGeneration", kChart1, 3, kSemitopPlot, "K7:K9000", "L7:L9000"},
    {"wsSemitopGeneration", kChart1, 4, kSemitopPlot, "B7:B9000", "C7:C9000"},
    {"wsSemitopGeneration", kChart1, 5, kSemitopPlot, "D7:D9000", "E7:E9000"},
    {"wsSemitopGeneration", kChart1, 8, kSemitopPlot, "M7:M9000", "N7:N9000"},
    // the semitopping coordinate chart: the end mill projected at the coordinate row and its
    // mirror, the point (Y across, X as a radius) and the mirrored point, rows 8 to 100 as the
    // data fit reads them
    {"wsSemitopCoordinates", kChart1, 1, kSemitopPlot, "G7:G9000", "H7:H9000"},
    {"wsSemitopCoordinates", kChart1, 2, kSemitopPlot, "I7:I9000", "J7:J9000"},
    {"wsSemitopCoordinates", kChart1, 3, "wsSemitopCoordinates", "C8:C100", "D8:D100"},
    {"wsSemitopCoordinates", kChart1, 4, "wsSemitopCoordinates", "F8:F100", "G8:G100"},
};

// ---- the workbook's cell formulas -----------------------------------------------------------------
// The lead with its hand in F15 of the NC-program sheet: leadWithHand(normal module, number of
// teeth, helix angle, hand) from the gear cells of the gear/hob sheet and the hand in E15.
constexpr std::string_view kLeadFunction = "zel_NcProgramWriter_leadWithHand";
struct FormulaSource {
    std::string_view codeName, address;
};
constexpr std::string_view kLeadCell = "F15";
constexpr FormulaSource kLeadArguments[] = {
    {"wsHobGeneration", "C6"}, {"wsHobGeneration", "C5"}, {"wsHobGeneration", "C8"}, {"wsMakeProgram", "E15"}};
// Column G of the process table's flank rows: the flank's machining switch in row 15 of its
// process sheet ("あり" / "なし"), shown as it stands.
struct Reference {
    std::string_view cell;
    FormulaSource source;
};
constexpr Reference kMachinedFlags[] = {
    {"G6", {"wsChamferZ", "C15"}},  {"G7", {"wsChamferZ", "D15"}},  {"G8", {"wsChamferZ", "E15"}},
    {"G9", {"wsChamferX", "C15"}},  {"G10", {"wsChamferX", "D15"}}, {"G11", {"wsChamferB", "C15"}},
    {"G12", {"wsChamferB", "D15"}},
};

// The suggested hob values F19 to F22 of the gear/hob sheet: the standard basic rack of the normal
// module C6 (addendum, tooth thickness, whole depth, tip radius).
struct SuggestedHobValue {
    std::string_view cell, function;
};
constexpr SuggestedHobValue kSuggestedHobValues[] = {
    {"F19", "zel_GearToothMath_rackAddendum"},
    {"F20", "zel_GearToothMath_rackToothThickness"},
    {"F21", "zel_GearToothMath_rackWholeDepth"},
    {"F22", "zel_GearToothMath_rackTipRadius"},
};
constexpr FormulaSource kSuggestedHobModule{"wsHobGeneration", "C6"};

CellRef cellRef(std::string_view codeName, std::string_view address) {
    const auto r = a1::parse(address);
    return CellRef{std::string(codeName), r->row1, r->column1};
}

void addFormulas(Workbook& workbook) {
    FormulaCell lead{cellRef("wsMakeProgram", kLeadCell), std::string(kLeadFunction), {}};
    for (const auto& a : kLeadArguments) lead.arguments.push_back(cellRef(a.codeName, a.address));
    workbook.addFormula(std::move(lead));
    for (const auto& h : kSuggestedHobValues)
        workbook.addFormula(FormulaCell{cellRef("wsHobGeneration", h.cell),
                                        std::string(h.function),
                                        {cellRef(kSuggestedHobModule.codeName, kSuggestedHobModule.address)}});
    for (const auto& g : kMachinedFlags)
        workbook.addFormula(
            FormulaCell{cellRef("wsMakeProgram", g.cell), "", {cellRef(g.source.codeName, g.source.address)}});
}

void bindDesignedSeries(Workbook& workbook) {
    for (const auto& d : kDesignedSeries) {
        Chart* chart = workbook.sheet(d.codeName).chartNamed(d.chartName);
        Sheet& data = workbook.sheet(d.dataSheet);
        chart->bindSeries(d.series, &data, *a1::parse(d.xRange), &data, *a1::parse(d.yRange));
    }
}

// The saved-job list: header row 13, columns B to N, one empty body row to begin with.
constexpr std::string_view kJobListName = "保管データ";
constexpr std::string_view kJobListHeaders[] = {
    "id", "作成日", "更新日時", "productionNum", "customerName", "partName", "partNum", "comment",
    "z",  "mn",     "Pa",       "beta",          "machine"};

// The input cells that the user types into, and that procedures write, while their sheets are
// protected (cells are locked by default).
struct InputCells {
    std::string_view codeName, address;
};
constexpr InputCells kInputCells[] = {
    // the process input sheets: helix hand, tools, inputs of both flanks and the root
    {"wsChamferZ", "C3:E40"},
    {"wsChamferX", "C3:D36"},
    {"wsChamferX", "J4:J36"},
    {"wsChamferX", "R4"},
    {"wsChamferB", "C3:D40"},
    {"wsSemitopGeneration", "C3:C40"},
    // the gear and hob inputs
    {"wsHobGeneration", "C5:C14"},
    {"wsHobGeneration", "C17:C29"},
    {"wsHobGeneration", "S17:S18"},
    {"wsHobProfileCheck", "D5:D17"},
    {"wsHobProfileCheck", "K11"},
    {"wsThicknessConversion", "F20"},
    {"wsThicknessConversion", "C12:C14"},
    // the process table's marks, tool and offset numbers, approaches and program data
    {"wsMakeProgram", "B5:B13"},
    {"wsMakeProgram", "I5:J13"},
    {"wsMakeProgram", "P5:P13"},
    {"wsMakeProgram", "E15"},
    {"wsMakeProgram", "E17"},
    {"wsMakeProgram", "J17"},
    {"wsMakeProgram", "M17"},
    {"wsMakeProgram", "E19"},
    {"wsMakeProgram", "J19"},
    // the menu's database paths, work folder and setting name
    {"wsMenu", "K24"},
    {"wsMenu", "K27"},
    {"wsMenu", "R24"},
    {"wsMenu", "AB24"},
};

// The choice lists on "DB連携保存" from row 5: the end-mill form's tool types (column B) and
// makers (column D), the NC output settings form's file extensions (column F) and controller
// types (column H).
constexpr int64_t kSettingListsFirstRow = 5;
constexpr std::string_view kToolTypes[] = {"面取り用", "テーパーボール", "ボール", "スクエア"};
constexpr std::string_view kToolMakers[] = {"メーカーA", "メーカーB", "メーカーC"};
constexpr std::string_view kFileExtensions[] = {"txt", "EIA", "NC"};
constexpr std::string_view kControllerTypes[] = {"FANUC MELDAS", "Kashifuji", "OKUMA", "SIEMENS"};

// The start state: the workbook as it is saved after the menu's standard view. The sheets that
// the standard view leaves hidden (wsHobGenerationData holds the hidden point tables; the
// cutting check and the choice lists are opened by their buttons or read by tab name only):
constexpr std::string_view kHiddenAtStart[] = {
    "wsAuxiliaryA",       "wsAuxiliaryB",          "wsHobGenerationData",  "wsChamferZCoordinates",
    "wsChamferZPlotData", "wsChamferXCoordinates", "wsChamferXPlotData",   "wsChamferBCoordinates",
    "wsChamferBPlotData", "wsSemitopPlotData",     "wsSemitopCoordinates", "wsThicknessConversion",
    "wsHobProfileCheck",  "wsGearDataConversion",  "wsAuxiliaryC",         "wsAuxiliaryD",
    "wsMainNcProgram",    "wsPostSettings",
};
// Every sheet that the procedures protect again after their writes starts protected (no
// password, no options); the others (the main program, the cutting check, the choice lists)
// start open.
constexpr std::string_view kOpenAtStart[] = {"wsMainNcProgram", "wsAuxiliaryA", "wsAuxiliaryB"};
constexpr std::string_view kStartSheet = "wsMenu";
// The menu's four process switches: ticked by the standard view, in the switch colour.
constexpr std::string_view kProcessSwitches[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
constexpr int32_t kSwitchColour = 0xFFCC66;  // RGB(102, 204, 255)
// The saved-job list shows the own list: its switch names the sibling list, the sibling's load
// button is hidden.
constexpr std::string_view kListSwitchCaption = "POVデータリストの呼出";

template <class List>
bool listed(const List& list, std::string_view codeName) {
    for (std::string_view name : list)
        if (name == codeName) return true;
    return false;
}

void setStartState(Workbook& workbook) {
    for (const auto& in : kInputCells) workbook.sheet(in.codeName).setLocked(*a1::parse(in.address), false);
    for (const auto& sheet : workbook.sheets()) {
        const std::string code = sheet->codeName();
        if (listed(kHiddenAtStart, code)) sheet->setVisible(0);
        if (!listed(kOpenAtStart, code)) sheet->protect(host::ProtectOptions{});
    }
    Sheet& menu = workbook.sheet("wsMenu");
    for (std::string_view name : kProcessSwitches) {
        auto* box = dynamic_cast<Control*>(menu.control(name));
        box->setValue(host::CellValue::ofBoolean(true));
        box->setBackColor(kSwitchColour);
    }
    Sheet& jobs = workbook.sheet("wsSavedDataList");
    jobs.control("CommandButton1")->setCaption(kListSwitchCaption);
    jobs.control("CommandButton3")->setVisible(false);
    // No tooth-thickness kind yet: the over-ball button is hidden; no flank machined on the
    // radial-approach sheet: both flank option buttons hidden and off.
    workbook.sheet("wsHobGeneration").control("CommandButton_obdOnOff")->setVisible(false);
    for (std::string_view option : {"OptionButton_L", "OptionButton_R"})
        workbook.sheet("wsChamferX").control(option)->setVisible(false);
    workbook.app().setActive(&workbook.sheet(kStartSheet));
}

std::string_view tabNameOf(std::string_view codeName) {
    for (const auto& t : kTabNames)
        if (t.codeName == codeName) return t.tabName;
    return codeName;
}

}  // namespace

std::string_view documentCodeName(int32_t number) noexcept {
    if (number < 1 || number > ZEL_DOC_COUNT) return {};
    return kDocumentCodeNames[static_cast<size_t>(number)];
}

std::unique_ptr<Workbook> makeDefaultWorkbook(std::string folder) {
    auto workbook = std::make_unique<Workbook>(std::move(folder));
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) {
        if (n == ZEL_DOC_ThisWorkbook) continue;
        const std::string_view code = kDocumentCodeNames[static_cast<size_t>(n)];
        workbook->addSheet(std::string(code), std::string(tabNameOf(code)));
    }
    for (const auto& c : kCharts) workbook->sheet(c.codeName).addChart(std::string(c.chartName), kSeriesPerChart);
    for (const auto& c : kControls)
        workbook->sheet(c.codeName).addControl(std::string(c.name), std::string(c.typeName));
    bindDesignedSeries(*workbook);
    addFormulas(*workbook);

    Sheet& jobs = workbook->sheet("wsSavedDataList");
    constexpr int64_t kHeaderRow = 13, kFirstColumn = 2;
    int64_t column = kFirstColumn;
    for (std::string_view header : kJobListHeaders) {
        jobs.put(a1::format(host::CellRange{kHeaderRow, column, kHeaderRow, column}),
                 host::CellValue::ofText(std::string(header)));
        ++column;
    }
    jobs.addListObject(std::string(kJobListName),
                       host::CellRange{kHeaderRow, kFirstColumn, kHeaderRow + 1, column - 1});
    // The customer names beside the list are written while the sheet is protected.
    jobs.setLocked(host::CellRange{13, 18, 1000, 18}, false);

    Sheet& lists = workbook->sheet("wsAuxiliaryB");
    auto putList = [&lists](int64_t listColumn, auto&& items) {
        int64_t row = kSettingListsFirstRow;
        for (std::string_view item : items) {
            lists.put(a1::format(host::CellRange{row, listColumn, row, listColumn}),
                      host::CellValue::ofText(std::string(item)));
            ++row;
        }
    };
    putList(2, kToolTypes);        // B
    putList(4, kToolMakers);       // D
    putList(6, kFileExtensions);   // F
    putList(8, kControllerTypes);  // H

    setStartState(*workbook);
    return workbook;
}

std::unique_ptr<Host> makeDefaultHost(std::string folder) {
    auto host = std::make_unique<Host>();
    host->workbook = makeDefaultWorkbook(std::move(folder));
    defineDefaultForms(host->forms);
    return host;
}

void connect(Host& host, const LibraryEntries& library) {
    Workbook* workbook = host.workbook.get();
    if (library.registerDocument) {
        for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) {
            void* document = nullptr;
            if (n == ZEL_DOC_ThisWorkbook)
                document = workbook ? static_cast<void*>(static_cast<host::IWorkbook*>(workbook)) : nullptr;
            else if (workbook)
                document = static_cast<void*>(workbook->sheetByCodeName(kDocumentCodeNames[static_cast<size_t>(n)]));
            library.registerDocument(n, document);
        }
    }
    if (library.registerService) {
        library.registerService(ZEL_SERVICE_FORM_FACTORY,
                                static_cast<void*>(static_cast<host::IFormFactory*>(&host.forms)));
        library.registerService(ZEL_SERVICE_DEBUG_OUTPUT,
                                static_cast<void*>(static_cast<host::IDebugOutput*>(&host.debug)));
        library.registerService(ZEL_SERVICE_DIALOGS, static_cast<void*>(static_cast<host::IDialogs*>(&host.dialogs)));
        library.registerService(ZEL_SERVICE_FOLDER_CHOICE,
                                static_cast<void*>(static_cast<host::IFolderChoice*>(&host.folders)));
    }
    if (library.eventCatalog) {
        int32_t count = 0;
        const ZelEventInfo* events = library.eventCatalog(&count);
        host.unboundEvents = bindEvents(host, events, count, library.releaseValue);
    }
    if (library.setThisWorkbook)
        library.setThisWorkbook(workbook ? static_cast<void*>(static_cast<host::IWorkbook*>(workbook)) : nullptr);
    if (workbook && library.formulaEntry) workbook->setFormulaFunctions({library.formulaEntry, library.releaseValue});
}

}  // namespace zel::standin
