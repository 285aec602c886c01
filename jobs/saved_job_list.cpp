#include "jobs/saved_job_list.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/datetime.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "db/database_setup.hpp"
#include "db/db_tables.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "host/database.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "jobs/job_record_cells.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/saved_data_list.hpp"
#include "zelcore/a1.hpp"

namespace zel::jobs::SavedJobList {

namespace cn = db::DatabaseConnection;
namespace list = layout::saved_data_list;
using core::Variant;

namespace {

core::ModuleState<SavedJobListState> moduleState("SavedJobList");

using core::kInterrupted;
// The chart of wsHobGeneration that a load fits.
constexpr int16_t kHobGenerationChart = 1;

// The fields of a listed row, in the order of the list's columns B to N.
constexpr std::array<const char*, list::kColumns> kListedFields = {
    "id", "createdDate", "updateTime", "productionNum", "customerName", "partName", "partNum", "comment",
    "z",  "mn",          "Pa",         "beta",          "machine"};
enum class ColumnKind { Number, Day, Text };
constexpr std::array<ColumnKind, list::kColumns> kColumnKinds = {
    ColumnKind::Number, ColumnKind::Day,    ColumnKind::Day,  ColumnKind::Text,   ColumnKind::Text,
    ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Text, ColumnKind::Number, ColumnKind::Number,
    ColumnKind::Number, ColumnKind::Number, ColumnKind::Text};

wb::Sheet listSheet() { return wb::sheet(list::kCodeName); }

// A listed value from its field's text.
Variant listedValue(ColumnKind kind, const std::string& text) {
    switch (kind) {
        case ColumnKind::Number: {
            if (text.empty()) return Variant(0.0);
            // A value that is no number (a text or bytes another program stored) is shown as
            // it is stored, not as a 0 that the row does not hold.
            if (auto number = core::parseNumber(text)) return Variant(*number);
            return Variant(text);
        }
        case ColumnKind::Day: {
            // The calendar day of the text; an empty field stays an empty cell.
            if (text.empty()) return Variant();
            // A value that is no date (another program's) is shown as the text it holds.
            auto serial = core::parseDateText(text);
            if (!serial) return Variant(text);
            return Variant::date(core::dateOnly(*serial));
        }
        case ColumnKind::Text: break;
    }
    return Variant(text);
}

// A listing that failed: the file let go, the list sheet protected and events on, the user
// told; the entry ends.
[[noreturn]] void listingFailed(const core::RuntimeError& e) {
    cn::release();
    try {
        wb::setEnableEvents(true);
        listSheet().protect(kListProtection);
    } catch (const core::RuntimeError&) {}
    cn::fail(kListNotShown, e);
}

// DataBodyRange.Clear of the job list.
void clearListBody(wb::Sheet& sheet) {
    if (auto body = sheet.listObject(list::kJobListIndex).dataBodyRange()) sheet.clearContents(*body);
}

}  // namespace

SavedJobListState& state() { return *moduleState; }

void listSavedJobs() {
    try {
        if (!db::DatabaseSetup::tableExists("DATA", db::kJobTable)) {
            int32_t answer =
                wb::msgBox(wb::lines({kNoJobTable, kCreateIt}), host::kYesNo | host::kQuestion, kConfirmTitle);
            if (answer != host::kAnswerYes) {
                wb::msgBox(kInterrupted);
                return;
            }
            db::DatabaseSetup::createJobTable();
        }
        job_list::listTable(db::kJobTable, kEmptyTable, listCustomers, markOwnListShown);
    } catch (const core::RuntimeError& e) {
        listingFailed(e);
    }
}

void sortJobsByUpdateTime() { listSheet().listObject(list::kJobListIndex).sort(list::kUpdatedColumn, false); }

void listCustomers() { job_list::listCustomersOf(db::kJobTable); }

void markOwnListShown() {
    wb::Sheet sheet = listSheet();
    sheet.control(list::kSwitchButton).setCaption(list::kCallSiblingList);
    sheet.unprotect();
    const host::CellRange banner = wb::parseRange(list::kBanner);
    sheet.setRange(banner, Variant());
    sheet.setBorderLineStyle(banner, host::kXlNone);
    sheet.setInteriorPattern(banner, host::kXlNone);
    sheet.protect();
}

void selectedJobId(int32_t& id) { job_list::takeRowId(id, moduleState->abortFlag); }

void deleteSavedJob() {
    auto& st = *moduleState;
    wb::Sheet sheet = listSheet();
    // The rows on show are the sibling product's: their numbers are no keys of the own table.
    Variant state = sheet.range(list::kListState);
    if (state.isString() && state.asString() == list::kSiblingListShown) {
        wb::refuse({kInterrupted});
        return;
    }

    st.abortFlag = 0;
    int32_t id = 0;
    selectedJobId(id);
    if (st.abortFlag == -1) return;

    const std::string idText = std::to_string(id);
    int32_t answer =
        wb::msgBox(wb::lines({"ID : " + idText + "を削除しようとしています。", "削除しても本当に大丈夫ですか？"}),
                   host::kYesNo | host::kQuestion, kConfirmTitle);
    if (answer != host::kAnswerYes) {
        wb::msgBox(kInterrupted);
        return;
    }
    wb::msgBox("ID : " + idText + "を削除します。");

    wb::Sql statement;
    statement.raw("DELETE FROM ")
        .raw(db::kJobTable)
        .raw(" WHERE")
        .raw(" id = ")
        .bare(Variant::longValue(id), idText)
        .raw(";");
    cn::setSql(std::move(statement));
    wb::debugPrint(cn::sqlText());
    try {
        cn::openDataDb(false);
        cn::executeSql();
        cn::closeDb(false);
    } catch (const core::RuntimeError& e) {
        // Nothing was deleted: the file is let go and the user told why.
        cn::fail("ID : " + idText + "を削除できませんでした。", e);
    }

    listSavedJobs();
    sortJobsByUpdateTime();
}

void fitHobGenerationChart() {
    layout::hob_generation::sheet().select();
    formulas::GearChartScale::setGearChartScale(kHobGenerationChart);
}

}  // namespace zel::jobs::SavedJobList

namespace zel::jobs::job_list {

namespace cn = db::DatabaseConnection;
namespace list = layout::saved_data_list;
using core::Variant;

void listTable(std::string_view table, const char* emptyMessage, void (*listCustomers)(), void (*markShown)()) {
    using namespace SavedJobList;
    wb::Sql query;
    query.raw("SELECT * FROM ").raw(table).raw(" ;");
    cn::setSql(std::move(query));
    cn::ReleaseOnError releaseOnError;
    cn::openDataDb(true);
    cn::openRecordsetSql();
    // The rows as texts, grown as they come (the cap is checked, never preallocated).
    std::vector<std::array<std::string, list::kColumns>> rows;
    for (wb::DbRecordset& rs = cn::recordset(); !rs.eof(); rs.moveNext()) {
        if (static_cast<int64_t>(rows.size()) >= kMaxListedJobs) core::raise(core::kErrSubscript);
        std::array<std::string, list::kColumns> row;
        for (size_t c = 0; c < kListedFields.size(); ++c) row[c] = core::toText(rs.field(kListedFields[c]));
        rows.push_back(std::move(row));
    }
    cn::closeDb(true);

    wb::Sheet sheet = listSheet();
    const int64_t n = static_cast<int64_t>(rows.size());
    if (n == 0) {
        wb::msgBox(emptyMessage);
        sheet.unprotect();
        clearListBody(sheet);
        sheet.protect(kListProtection);
        markShown();
        return;
    }

    core::VariantArray values(1, static_cast<int32_t>(n), 1, static_cast<int32_t>(list::kColumns));
    for (int64_t r = 0; r < n; ++r)
        for (size_t c = 0; c < kListedFields.size(); ++c)
            values(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)) =
                listedValue(kColumnKinds[c], rows[static_cast<size_t>(r)][c]);
    rows.clear();

    sheet.unprotect();
    clearListBody(sheet);
    const int64_t lastRow = list::kHeaderRow + n;
    const int64_t lastColumn = list::kFirstColumn + list::kColumns - 1;
    sheet.setRange(wb::cellRange(list::kFirstListRow, list::kFirstColumn, lastRow, lastColumn),
                   Variant(std::move(values)));
    // The table covers exactly the listed rows: it grows with a longer list and lets go of the
    // emptied rows of a shorter one.
    wb::ListObject jobs = sheet.listObject(list::kJobList);
    jobs.resize(wb::cellRange(list::kHeaderRow, list::kFirstColumn, lastRow, lastColumn));

    if (auto body = jobs.dataBodyRange()) {
        sheet.setNumberFormat(host::CellRange{body->row1, list::kCreatedColumn, body->row2, list::kCreatedColumn},
                              list::kCreatedDateFormat);
        sheet.setShrinkToFit(*body, true);
        sheet.setLocked(a1::format(*body), false);
        sheet.setRowHeight(list::kFirstListRow, list::kHeaderRow + body->rows(), list::kListRowHeight);
    }
    sheet.protect(kListProtection);

    sortJobsByUpdateTime();
    listCustomers();
    markShown();
}

void listCustomersOf(std::string_view table) {
    cn::ReleaseOnError releaseOnError;
    cn::openDataDb(true);
    wb::Sql query;
    query.raw("SELECT DISTINCT customerName FROM ").raw(table).raw(";");
    cn::setSql(std::move(query));
    cn::openRecordsetSql();

    wb::Sheet sheet = SavedJobList::listSheet();
    const host::CellRange cells = wb::parseRange(list::kCustomerCells);
    sheet.clearContents(cells);
    // The names go into the cells that the next listing clears; more names than cells are not
    // shown.
    int64_t row = cells.row1;
    for (wb::DbRecordset& rs = cn::recordset(); !rs.eof() && row <= cells.row2; rs.moveNext()) {
        sheet.setCell(row, list::kCustomerColumn, rs.field("customerName"));
        ++row;
    }
    cn::recordset().close();
    cn::closeDb(false);
}

void refuseRow(int32_t id, std::string_view reason) {
    wb::refuse({"ID : " + std::to_string(id) + " のデータを読み込めません。", reason, SavedJobList::kStopProcessing},
               host::kOkOnly | host::kCritical);
}

std::string shortList(std::string_view column, size_t items, size_t cells) {
    return "「" + std::string(column) + "」の項目が足りません（" + std::to_string(items) + " / " +
           std::to_string(cells) + "）。";
}

namespace {

// The cells of hobGeneration that the load's hob generation does not read as numbers: the
// thickness kind, the two yes/no flags, and C14, which it does not read at all.
bool readAsNumber(std::string_view cell) {
    namespace hob = layout::hob_generation;
    return cell != hob::kThicknessKind && cell != hob::kHobChamferFlag && cell != hob::kHobProtuberanceFlag &&
           cell != "C14";
}

std::optional<double> numberOf(const Variant& v) {
    try {
        return core::toDouble(v);
    } catch (const core::RuntimeError&) {
        return std::nullopt;
    }
}

std::string onGearSheet(std::string_view cell) { return "（ホブ創成図の" + std::string(cell) + "）"; }

// The four gear fields in the order of `gear`: their names in the table, what they mean, their
// cells, and what the recalculation needs of them.
struct GearField {
    const char* name;
    std::string_view meaning;
    std::string_view cell;
    wb::Need need;
};
constexpr GearField kGearFields[] = {
    {"z", layout::hob_generation::kTeethName, layout::hob_generation::kTeeth, wb::Need::Count},
    {"mn", layout::hob_generation::kNormalModuleName, layout::hob_generation::kNormalModule, wb::Need::Positive},
    {"Pa", layout::hob_generation::kPressureAngleName, layout::hob_generation::kPressureAngle, wb::Need::Number},
    {"beta", layout::hob_generation::kHelixAngleName, layout::hob_generation::kHelixAngle, wb::Need::Number}};

}  // namespace

std::optional<GearFault> gearFault(std::span<const Variant> gear, std::span<const std::string> hobItems) {
    for (size_t i = 0; i < std::size(kGearFields) && i < gear.size(); ++i) {
        const GearField& f = kGearFields[i];
        const Variant& v = gear[i];
        const bool empty = v.isEmpty() || (v.isString() && v.asString().empty());
        if (empty && f.need != wb::Need::Number) return GearFault{GearFault::Kind::Empty, i, f.cell};
        // a truth value is no number (the input reader refuses it), though the language reads -1 or 0
        const std::optional<double> x = v.type() == core::VarType::Boolean ? std::nullopt : numberOf(v);
        if (!x) return GearFault{GearFault::Kind::NoNumber, i, f.cell};
        if (f.need == wb::Need::Count && !layout::hob_generation::isToothCount(*x))
            return GearFault{GearFault::Kind::NoCount, i, f.cell};
        if (f.need == wb::Need::Positive && !(*x > 0.0)) return GearFault{GearFault::Kind::NotPositive, i, f.cell};
    }
    const auto& cells = kRecordLists[0].cells;
    for (size_t n = 0; n < cells.size() && n < hobItems.size(); ++n) {
        if (!readAsNumber(cells[n]) || hobItems[n].empty()) continue;
        if (!numberOf(Variant(hobItems[n]))) return GearFault{GearFault::Kind::NoNumber, kGearFieldCount + n, cells[n]};
    }
    return std::nullopt;
}

wb::Domain gearFaultDomain(const GearFault& fault) {
    return wb::Domain(fault.field < kGearFieldCount ? kGearFields[fault.field].need : wb::Need::Number);
}

std::string_view gearFaultName(const GearFault& fault) {
    return fault.field < kGearFieldCount ? kGearFields[fault.field].meaning : std::string_view();
}

std::string unreadableGear(std::span<const Variant> gear, const std::vector<std::string>& hobItems) {
    const std::optional<GearFault> fault = gearFault(gear, hobItems);
    if (!fault) return std::string();
    if (fault->field >= kGearFieldCount) {
        const size_t n = fault->field - kGearFieldCount;
        return "「" + std::string(kRecordLists[0].column) + "」の項目 " + std::to_string(n + 1) + " の値" +
               wb::quotedValue(Variant(hobItems[n])) + "を数値として読めません" + onGearSheet(fault->cell) + "。";
    }
    const GearField& f = kGearFields[fault->field];
    const Variant& v = gear[fault->field];
    const std::string field = std::string(f.meaning) + "「" + f.name + "」";
    switch (fault->kind) {
        case GearFault::Kind::Empty: return field + "が空欄です" + onGearSheet(f.cell) + "。";
        case GearFault::Kind::NoNumber:
            return field + "の値" + wb::quotedValue(v) + "を数値として読めません" + onGearSheet(f.cell) + "。";
        case GearFault::Kind::NoCount:
            return field + "の値" + wb::quotedValue(v) + "は正の整数ではありません" + onGearSheet(f.cell) + "。";
        case GearFault::Kind::NotPositive:
            return field + "の値" + wb::quotedValue(v) + "は正の数値ではありません" + onGearSheet(f.cell) + "。";
    }
    return std::string();
}

void clearAllDoneMarks() {
    namespace mp = layout::make_program;
    for (mp::DoneMark mark : mp::doneMarks()) mp::clearDone(mark);
}

void loadNotCompleted(int32_t id, const std::string* cause) noexcept {
    // Each step on its own: one that fails does not keep the others from running.
    cn::release();
    try {
        wb::Sheet sheet = SavedJobList::listSheet();
        sheet.unprotect();
        sheet.setRange(list::kJobId, Variant());
        sheet.protect(SavedJobList::kListProtection);
    } catch (...) {}
    try {
        wb::setScreenUpdating(true);
        wb::setEnableEvents(true);
    } catch (...) {}
    try {
        const std::string first = "ID : " + std::to_string(id) + " " + SavedJobList::kLoadNotCompleted;
        if (cause)
            wb::refuse({first, *cause, SavedJobList::kTakenAsNewJob, SavedJobList::kStopProcessing},
                       host::kOkOnly | host::kCritical);
        else
            wb::refuse({first, SavedJobList::kTakenAsNewJob, SavedJobList::kStopProcessing},
                       host::kOkOnly | host::kCritical);
    } catch (...) {}
}

void takeRowId(int32_t& id, int16_t& abortFlag) {
    const int64_t activeRow = wb::activeSheet().activeCell().first;
    const int32_t row = core::toLong(static_cast<double>(activeRow));
    if (row <= list::kHeaderRow)
        return wb::refuse(abortFlag, {SavedJobList::kChooseRow, SavedJobList::kStopProcessing});
    id = core::toLong(SavedJobList::listSheet().cell(row, list::kIdColumn));
    if (id == 0) wb::refuse(abortFlag, {SavedJobList::kChooseRow, SavedJobList::kStopProcessing});
}

}  // namespace zel::jobs::job_list
