// SavedJobList::loadSavedJob: a stored job written back into every job sheet.
//
// The row is read and checked in full before anything is switched or written: a row that has
// gone since the list was drawn, or a list with fewer items than its cells, ends the load with
// the sheets, the switches and the protection as they were.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert.hpp"
#include "core/errors.hpp"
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
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/menu.hpp"
#include "layout/saved_data_list.hpp"
#include "layout/semitop_generation.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace zel::jobs::SavedJobList {

namespace {

namespace cn = db::DatabaseConnection;
namespace list = layout::saved_data_list;
namespace hob = layout::hob_generation;
namespace mp = layout::make_program;
using core::Variant;

// A loop counter of 16 bits runs over the rows of toolN and offsetN: longer lists are refused.
constexpr size_t kMaxRowListItems = 32767;
// The semitopping item that the loader skips (C17 keeps its content).
constexpr size_t kSkippedSemitopItem = 7;  // item 8

// The job header of wsSavedDataList and the gear numbers, by field name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kHeaderFields{{
    {list::kJobId, "id"},
    {list::kCreatedDate, "createdDate"},
    {list::kUpdateTime, "updateTime"},
    {list::kProductionNum, "productionNum"},
    {list::kCustomerName, "customerName"},
    {list::kPartName, "partName"},
    {list::kPartNum, "partNum"},
    {list::kComment, "comment"},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kGearFields{{
    {hob::kTeeth, "z"},
    {hob::kNormalModule, "mn"},
    {hob::kPressureAngle, "Pa"},
    {hob::kHelixAngle, "beta"},
}};

enum ListIndex : size_t {
    kHobList = 0,
    kAxisLeft,
    kAxisRight,
    kAxisRoot,
    kDiaLeft,
    kDiaRight,
    kBallLeft,
    kBallRight,
    kSemitopList,
    kMakeProgramItems,
    kIsUse,
    kToolN,
    kOffsetN,
    kApproach
};

struct LoadedJob {
    std::array<Variant, kHeaderFields.size()> header;
    std::array<Variant, kGearFields.size()> gear;
    Variant machine;
    std::array<std::vector<std::string>, kRecordListCount> lists;
};

// The items of a list field: its text split at every ","; empty items stay. A Null field has
// none.
std::vector<std::string> itemsOf(const Variant& field) {
    if (field.isEmpty()) return {};
    return db::PostSettingsDatabase::splitItems(field);
}

// Reads the row of the open recordset; the reason it cannot be loaded ("" when it can): a list
// with fewer items than the loader writes, or more rows than its counter can take, or a gear value
// that the load's hob generation cannot take (job_list::unreadableGear).
std::string readJob(const wb::DbRecordset& rs, LoadedJob& job) {
    for (size_t i = 0; i < kHeaderFields.size(); ++i) job.header[i] = rs.field(kHeaderFields[i].second);
    for (size_t i = 0; i < kGearFields.size(); ++i) job.gear[i] = rs.field(kGearFields[i].second);
    job.machine = rs.field("machine");
    for (size_t i = 0; i < kRecordListCount; ++i) {
        job.lists[i] = itemsOf(rs.field(kRecordLists[i].column));
        const size_t count = job.lists[i].size();
        if (i == kToolN || i == kOffsetN) {
            if (count > kMaxRowListItems)
                return "「" + std::string(kRecordLists[i].column) + "」の項目が多すぎます（" + std::to_string(count) +
                       " / " + std::to_string(kMaxRowListItems) + "）。";
        } else if (count < kRecordLists[i].cells.size()) {
            return job_list::shortList(kRecordLists[i].column, count, kRecordLists[i].cells.size());
        }
    }
    return job_list::unreadableGear(job.gear, job.lists[kHobList]);
}

// The value an item gives its cell: its text; an empty item empties the cell, as the host does
// when an empty text is assigned to a cell's value.
Variant itemValue(const std::string& item) { return item.empty() ? Variant() : Variant(item); }

// Item n (from 0) of a list into each of its cells, as text.
void writeItems(wb::Sheet& sheet, const std::vector<std::string>& items, std::span<const std::string_view> cells,
                size_t skipped = static_cast<size_t>(-1)) {
    for (size_t n = 0; n < cells.size(); ++n) {
        if (n == skipped) continue;
        sheet.setRange(cells[n], itemValue(db::PostSettingsDatabase::item(items, n)));
    }
}

// toolN or offsetN: item n to row 5 + n of the column, for every item.
void writeRowList(wb::Sheet& sheet, const std::vector<std::string>& items, int64_t column) {
    // readJob has refused lists longer than the counter can count.
    auto& counter = state().loadCounter;
    for (counter = 0; static_cast<size_t>(counter) < items.size(); ++counter) {
        sheet.setCell(mp::kPositionCheckRow + counter, column, itemValue(items[static_cast<size_t>(counter)]));
    }
}

void screenAndEventsOff() {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
}

void fitCharts(std::initializer_list<int16_t> indexes) {
    for (int16_t index : indexes) formulas::GearChartScale::setGearChartScale(index);
}

constexpr const char* kRowGone = "データベースにこのデータがありません。";

// Writes the job; the reason its post-processor setting was not copied ("" when it was, or when no
// setting has its name: the copy has said so and the load goes on).
std::string writeJob(const LoadedJob& job);

}  // namespace

void loadSavedJob() {
    auto& st = state();
    st.abortFlag = 0;
    int32_t id = 0;
    selectedJobId(id);
    if (st.abortFlag == -1) return;

    int32_t answer = wb::msgBox(kSaveFirst, host::kYesNo | host::kQuestion, kConfirmTitle);
    if (answer == host::kAnswerYes) {
        bool saved = true;
        SaveJobDb::saveToDatabase(saved);
        if (!saved) return;
    }

    const std::string idText = std::to_string(id);
    wb::Sql query;
    query.raw("SELECT * FROM ").raw(db::kJobTable).raw(" WHERE ID = ").bare(Variant::longValue(id), idText).raw(";");
    cn::setSql(std::move(query));

    // The whole row, checked, before the first switch or write.
    LoadedJob job;
    std::string refused;
    try {
        cn::ReleaseOnError releaseOnError;
        cn::openDataDb(true);
        cn::openRecordsetSql();
        refused = cn::recordset().eof() ? std::string(kRowGone) : readJob(cn::recordset(), job);
        cn::recordset().close();
        cn::closeDb(false);
    } catch (const core::RuntimeError& e) {
        cn::fail("ID : " + idText + " のデータを読み込めません。", e);
    }
    if (!refused.empty()) {
        job_list::refuseRow(id, refused);
        return;
    }

    if (!job_list::writeLoadedJob(id, [&] { return writeJob(job); })) return;
    // The job is on the sheets; the list is drawn again.
    listSavedJobs();
}

namespace {

std::string writeJob(const LoadedJob& job) {
    screenAndEventsOff();

    wb::Sheet saved = wb::sheet(list::kCodeName);
    saved.unprotect();
    for (size_t i = 0; i < kHeaderFields.size(); ++i) saved.setRange(kHeaderFields[i].first, job.header[i]);
    saved.protect(kListProtection);

    // The gear and hob inputs: unlocked cells of the protected sheet.
    wb::Sheet gear = hob::sheet();
    for (size_t i = 0; i < kGearFields.size(); ++i) gear.setRange(kGearFields[i].first, job.gear[i]);
    writeItems(gear, job.lists[kHobList], kRecordLists[kHobList].cells);

    gear.select();
    paths::HobGenerationProfile::runHobGeneration();
    fitHobGenerationChart();

    screenAndEventsOff();

    wb::Sheet axis = wb::sheet(layout::chamfer_z::kCodeName);
    axis.setVisible(true);
    axis.select();
    axis.unprotect();
    writeItems(axis, job.lists[kAxisLeft], kRecordLists[kAxisLeft].cells);
    writeItems(axis, job.lists[kAxisRight], kRecordLists[kAxisRight].cells);
    writeItems(axis, job.lists[kAxisRoot], kRecordLists[kAxisRoot].cells);
    axis.protect();

    wb::setScreenUpdating(false);
    ProcessResets::resetAxisApp();
    fitCharts({1});
    wb::setEnableEvents(false);

    wb::Sheet dia = wb::sheet(layout::chamfer_x::kCodeName);
    dia.setVisible(true);
    dia.select();
    dia.unprotect();
    writeItems(dia, job.lists[kDiaLeft], kRecordLists[kDiaLeft].cells);
    dia.protect();
    writeItems(dia, job.lists[kDiaRight], kRecordLists[kDiaRight].cells);
    dia.protect();

    wb::setScreenUpdating(false);
    ProcessResets::resetDiaApp();
    fitCharts({1, 2});
    wb::setEnableEvents(false);

    wb::Sheet ball = wb::sheet(layout::chamfer_b::kCodeName);
    ball.setVisible(true);
    ball.unprotect();
    writeItems(ball, job.lists[kBallLeft], kRecordLists[kBallLeft].cells);
    ball.protect();
    writeItems(ball, job.lists[kBallRight], kRecordLists[kBallRight].cells);
    ball.protect();

    wb::setScreenUpdating(false);
    ProcessResets::resetBallDeburr();
    fitCharts({1});
    wb::setEnableEvents(false);

    wb::Sheet semitop = wb::sheet(layout::semitop_generation::kCodeName);
    semitop.setVisible(true);
    semitop.unprotect();
    writeItems(semitop, job.lists[kSemitopList], kRecordLists[kSemitopList].cells, kSkippedSemitopItem);
    semitop.protect();

    wb::setScreenUpdating(false);
    ProcessResets::resetSemiTopPoint();
    ProcessResets::resetSemiTopMirror();
    fitCharts({1});
    wb::setEnableEvents(true);

    // The NC-program sheet with events on: its change handler restores the hand of the flank
    // sheets from E15 and recolours the process table.
    wb::Sheet make = wb::sheet(mp::kCodeName);
    make.unprotect();
    make.setRange(kMachineCell, job.machine);
    writeItems(make, job.lists[kMakeProgramItems], kRecordLists[kMakeProgramItems].cells);
    wb::setEnableEvents(true);
    writeItems(make, job.lists[kIsUse], kRecordLists[kIsUse].cells);
    wb::Sheet menu = wb::sheet(layout::menu::kCodeName);
    // The isUse items 1 to 4 choose the processes of the four switches, in their order.
    for (size_t i = 0; i < layout::menu::kProcessGroups.size(); ++i) {
        const layout::menu::ProcessGroup& s = layout::menu::kProcessGroups[i];
        const bool chosen = job.lists[kIsUse][i + 1] == mp::kChosen;
        menu.control(s.checkBox).setValue(Variant::boolean(chosen));
        if (chosen) {
            wb::sheet(s.inputSheet).setVisible(true);
        } else {
            wb::sheet(s.inputSheet).setVisible(false);
            wb::sheet(s.coordinateSheet).setVisible(false);
        }
    }
    writeRowList(make, job.lists[kToolN], mp::kToolColumn);
    writeRowList(make, job.lists[kOffsetN], mp::kOffsetColumn);
    writeItems(make, job.lists[kApproach], kRecordLists[kApproach].cells);
    make.protect();

    // A setting that does not read is read whole before any of it is written: the sheet keeps the
    // setting that stood, and the load stops short with the reason.
    const std::string settingName = core::toText(job.machine);
    const std::string settingRefused = db::PostSettingsDatabase::copyStoredSetting(settingName);

    gear.select();
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
    return settingRefused;
}

}  // namespace

}  // namespace zel::jobs::SavedJobList
