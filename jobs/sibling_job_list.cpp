/*
 * Lists the sibling product's saved jobs and loads a chosen one into the workbook as a new own
 * job. loadSiblingJob takes the active row's id and offers to save the current job first. It then
 * reads that row with one SELECT and checks it before touching any sheet: the row may be gone, the
 * hob list short or the gear unreadable. Only then does writeSiblingJob copy the header, gear and
 * hob values, rerun the hob generation and clear each process sheet's results, after which the
 * list is drawn again. moduleState's abortFlag is shared by selectedJobId and loadSiblingJob.
 */
#include "jobs/sibling_job_list.hpp"

#include <string>
#include <vector>

#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "db/db_tables.hpp"
#include "db/post_settings_database.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "host/database.hpp"
#include "host/workbook.hpp"
#include "jobs/job_record_cells.hpp"
#include "jobs/process_resets.hpp"
#include "jobs/save_job_db.hpp"
#include "jobs/saved_job_list.hpp"
#include "layout/chamfer_x_plot_data.hpp"
#include "layout/hob_generation.hpp"
#include "layout/saved_data_list.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace zel::jobs::SiblingJobList {

namespace {

namespace cn = db::DatabaseConnection;
namespace list = layout::saved_data_list;
namespace hob = layout::hob_generation;
using core::Variant;

core::ModuleState<SiblingJobListState> moduleState("SiblingJobList");

constexpr host::ProtectOptions kListProtection{true, true, true, true};
constexpr const char* kConfirmTitle = "確認";
// The chart number that fitHobGenerationChart rescales after selecting the hob-generation sheet.
constexpr int16_t kHobGenerationChart = 1;
// The radial-approach tooth-profile points that a sibling load clears.
constexpr const char* kDiaProfilePoints = "AU7:AV9000";

// The header cells C3 to C9 by field name (C2 is emptied).
constexpr std::pair<std::string_view, std::string_view> kHeaderFields[] = {
    {list::kCreatedDate, "createdDate"},   {list::kUpdateTime, "updateTime"}, {list::kProductionNum, "productionNum"},
    {list::kCustomerName, "customerName"}, {list::kPartName, "partName"},     {list::kPartNum, "partNum"},
    {list::kComment, "comment"},
};
// The gear cells by their database field; writeSiblingJob indexes gear[i] in this same order, so
// the read and write loops must stay aligned, as with kHeaderFields.
constexpr std::pair<std::string_view, std::string_view> kGearFields[] = {
    {hob::kTeeth, "z"}, {hob::kNormalModule, "mn"}, {hob::kPressureAngle, "Pa"}, {hob::kHelixAngle, "beta"}};

// Declared here because its definition follows loadSiblingJob, in a second anonymous namespace.
void writeSiblingJob(const std::vector<Variant>& header, const std::vector<Variant>& gear,
                     const std::vector<std::string>& hobItems);

}  // namespace

SiblingJobListState& state() { return *moduleState; }

void listSiblingJobs() {
    // The sibling table with its empty-database message; listCustomers and markSiblingListShown
    // are handed on as callbacks.
    job_list::listTable(db::kSiblingJobTable, kEmptyDatabase, listCustomers, markSiblingListShown);
}

// Sets the switch button's caption, then writes and frames the banner while the sheet is
// unprotected.
void markSiblingListShown() {
    wb::Sheet sheet = wb::sheet(list::kCodeName);
    sheet.control(list::kSwitchButton).setCaption(list::kCallOwnList);
    sheet.unprotect();
    const host::CellRange banner = wb::parseRange(list::kBanner);
    sheet.setRange(banner, Variant(std::string(list::kSiblingListShown)));
    sheet.setBorderLineStyle(banner, kXlContinuous);
    sheet.setBorderWeight(banner, kXlThick);
    sheet.setBorderColorIndex(banner, kRedColorIndex);
    sheet.setInteriorColor(list::kBanner, kBannerFill);
    sheet.protect();
}

void listCustomers() { job_list::listCustomersOf(db::kSiblingJobTable); }

void selectedJobId(int32_t& id) { job_list::takeRowId(id, moduleState->abortFlag); }

void fitHobGenerationChart() {
    hob::sheet().select();
    formulas::GearChartScale::setGearChartScale(kHobGenerationChart);
}

void loadSiblingJob() {
    auto& st = *moduleState;
    // Cleared before each take, so a -1 left by an earlier refused row does not stop this load.
    st.abortFlag = 0;
    int32_t id = 0;
    selectedJobId(id);
    if (st.abortFlag == -1) return;

    // Yes saves first, and a save that reports failure ends the load so the current job is not
    // overwritten; any other answer loads without saving.
    int32_t answer = wb::msgBox(SavedJobList::kSaveFirst, host::kYesNo | host::kQuestion, kConfirmTitle);
    if (answer == host::kAnswerYes) {
        bool saved = true;
        SaveJobDb::saveToDatabase(saved);
        if (!saved) return;
    }

    wb::Sql query;
    query.raw("SELECT * FROM ")
        .raw(db::kSiblingJobTable)
        .raw(" WHERE ID = ")
        .bare(Variant::longValue(id), std::to_string(id))
        .raw(";");
    cn::setSql(std::move(query));

    // The row, checked, before anything is switched or written: it may have gone since the list
    // was drawn, and its hob list must hold the 21 values.
    std::vector<Variant> header, gear;
    std::vector<std::string> hobItems;
    // The hob cells; their count is the minimum the row's hob list must reach.
    const auto& hobCells = kRecordLists[0].cells;
    std::string refused;
    try {
        cn::ReleaseOnError releaseOnError;
        cn::openDataDb(true);
        cn::openRecordsetSql();
        if (cn::recordset().eof()) {
            refused = "データベースにこのデータがありません。";
        } else {
            const wb::DbRecordset& rs = cn::recordset();
            for (const auto& f : kHeaderFields) header.push_back(rs.field(f.second));
            for (const auto& f : kGearFields) gear.push_back(rs.field(f.second));
            const Variant hobField = rs.field("hobGeneration");
            // An empty field leaves hobItems empty, so the size check below refuses it.
            if (!hobField.isEmpty()) hobItems = db::PostSettingsDatabase::splitItems(hobField);
            // With 21 cells, 20 items are refused; more than 21 pass, and the writer's loop stops
            // at the cell count, ignoring the rest.
            if (hobItems.size() < hobCells.size())
                refused = job_list::shortList("hobGeneration", hobItems.size(), hobCells.size());
            else
                refused = job_list::unreadableGear(gear, hobItems);
        }
        cn::closeDb(true);
    } catch (const core::RuntimeError& e) {
        cn::fail("ID : " + std::to_string(id) + " のデータを読み込めません。", e);
    }
    // A refusal arrives here before any sheet was changed.
    if (!refused.empty()) {
        job_list::refuseRow(id, refused);
        return;
    }

    job_list::writeLoadedJob(id, [&] {
        writeSiblingJob(header, gear, hobItems);
        return std::string();
    });
    // Redrawing the list marks the sheet as showing the sibling list again.
    listSiblingJobs();
}

namespace {

void writeSiblingJob(const std::vector<Variant>& header, const std::vector<Variant>& gear,
                     const std::vector<std::string>& hobItems) {
    const auto& hobCells = kRecordLists[0].cells;
    // Screen updating and events stay off for all the writes below and are turned back on only at
    // the end.
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);

    wb::Sheet saved = wb::sheet(list::kCodeName);
    saved.unprotect();
    // Without a job id the loaded data counts as a new job rather than the sibling row.
    saved.setRange(list::kJobId, Variant());  // "": an empty cell
    // header[i] was pushed in kHeaderFields order, so each value lands in its own cell.
    for (size_t i = 0; i < std::size(kHeaderFields); ++i) saved.setRange(kHeaderFields[i].first, header[i]);
    saved.protect(kListProtection);

    wb::Sheet gearSheet = hob::sheet();
    for (size_t i = 0; i < std::size(kGearFields); ++i) gearSheet.setRange(kGearFields[i].first, gear[i]);
    // Each value as its text; an empty one empties its cell.
    for (size_t n = 0; n < hobCells.size(); ++n)
        gearSheet.setRange(hobCells[n], hobItems[n].empty() ? Variant() : Variant(hobItems[n]));

    gearSheet.select();
    // The profile is regenerated from the just-written gear and hob values, then its chart is
    // fitted.
    paths::HobGenerationProfile::runHobGeneration();
    fitHobGenerationChart();

    // Shows, selects and unprotects a process sheet, runs its reset (and a second one if given),
    // rescales the listed chart numbers, then protects the sheet again.
    auto clearProcess = [](std::string_view codeName, void (*reset)(), void (*reset2)(),
                           std::initializer_list<int16_t> charts) {
        wb::Sheet sheet = wb::sheet(codeName);
        sheet.setVisible(true);
        sheet.select();
        sheet.unprotect();
        reset();
        if (reset2) reset2();
        for (int16_t index : charts) formulas::GearChartScale::setGearChartScale(index);
        sheet.protect();
    };
    clearProcess("wsChamferZ", ProcessResets::resetAxisApp, nullptr, {1});
    clearProcess("wsChamferX", ProcessResets::resetDiaApp, nullptr, {1, 2});
    // The radial-approach tooth-space points sit on their own plot-data sheet, which is
    // unprotected only for this clearing.
    wb::Sheet diaPlot = wb::sheet(layout::chamfer_x_plot_data::kCodeName);
    diaPlot.unprotect();
    diaPlot.clearContents(kDiaProfilePoints);
    diaPlot.protect();
    clearProcess("wsChamferB", ProcessResets::resetBallDeburr, nullptr, {1});
    // The semi-top sheet is the only one here that takes a second reset.
    clearProcess("wsSemitopGeneration", ProcessResets::resetSemiTopPoint, ProcessResets::resetSemiTopMirror, {1});

    // The load ends with the gear sheet active.
    gearSheet.select();
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
}

}  // namespace

}  // namespace zel::jobs::SiblingJobList
