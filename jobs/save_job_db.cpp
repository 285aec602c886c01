#include "jobs/save_job_db.hpp"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/datetime.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "db/database_connection.hpp"
#include "db/db_tables.hpp"
#include "host/database.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "jobs/saved_job_list.hpp"
#include "layout/hob_generation.hpp"
#include "layout/saved_data_list.hpp"

namespace zel::jobs::SaveJobDb {

namespace cn = db::DatabaseConnection;
namespace list = layout::saved_data_list;
using core::Variant;

namespace {

core::ModuleState<SaveJobDbState> moduleState("SaveJobDb");

// The options with which the list sheet is protected after a listing or a save.
constexpr host::ProtectOptions kListProtection{true, true, true, true};

wb::Sheet listSheet() { return wb::sheet(list::kCodeName); }

bool isEmptyId(const Variant& id) { return id.isEmpty() || (id.isString() && id.asString().empty()); }

std::string dateText(double serial) { return core::formatDate(serial); }

// A date between single quotes in the statement's text, bound as a date.
void appendDate(wb::Sql& sql, double serial) { sql.bare(Variant::date(serial), "'" + dateText(serial) + "'"); }

// A number between single quotes in the statement's text (the column converts it), bound as a
// number.
void appendNumber(wb::Sql& sql, double value) { sql.bare(Variant(value), "'" + core::formatNumber(value) + "'"); }

// The ID of the two checks' query, "as its own text": a number (or a text that reads as one) is
// bound as that number; any other text is no key, and the query fails as the database would
// fail on it.
void appendQueryId(wb::Sql& sql, const Variant& id) {
    const std::string shown = core::toText(id);
    switch (id.type()) {
        case core::VarType::Integer:
        case core::VarType::Long:
        case core::VarType::Double: sql.bare(id, shown); return;
        case core::VarType::String:
            if (auto n = core::parseNumber(id.asString())) {
                sql.bare(Variant(*n), shown);
                return;
            }
            break;
        default: break;
    }
    core::raise(wb::kErrProvider, "No value given for one or more required parameters.");
}

// The key query of both checks: the job's row.
wb::Sql keyQuery(const JobRecord& r) {
    wb::Sql sql;
    sql.raw("SELECT * FROM ").raw(db::kJobTable).raw(" WHERE ID = ");
    appendQueryId(sql, r.id);
    sql.raw(";");
    return sql;
}

// The ID of the updates: a whole number, without quotes.
void appendWholeId(wb::Sql& sql, const Variant& id) {
    int32_t key = core::toLong(id);
    sql.bare(Variant::longValue(key), std::to_string(key));
}

// Notes the first cell whose value the record cannot keep: the refusal's cause and request.
void noteUnkept(SaveJobDbState& st, std::string cause) {
    if (st.unkeptCell.empty()) st.unkeptCell = std::move(cause);
}

// A cell's value as text, as the record keeps it. An error value has no text: it is noted, by its
// sheet and cell, and kept as the empty text.
std::string cellText(SaveJobDbState& st, const wb::Sheet& sheet, std::string_view address) {
    const Variant v = sheet.range(address);
    if (!v.isError() && !v.isArray()) return core::toText(v);
    noteUnkept(st, sheet.tabName() + "のセル" + std::string(address) + core::kIsErrorValue);
    return std::string();
}

// A date cell of the list sheet as a date and time: one that does not read as one is noted, by
// its cell and value, and kept as 0.
double cellDate(SaveJobDbState& st, const wb::Sheet& sheet, std::string_view address) {
    const Variant v = sheet.range(address);
    try {
        return core::toDateTime(v);
    } catch (const core::RuntimeError&) {
        noteUnkept(st, wb::lines({sheet.tabName() + "のセル" + std::string(address) +
                                      (v.isError() || v.isArray() ? std::string(core::kIsErrorValue)
                                                                  : wb::quotedValue(v) + "を日時として読めません。"),
                                  "セル" + std::string(address) + "には日時を入力してください。"}));
        return 0.0;
    }
}

// Reads one list: the cells' texts joined by the separator, each item also into `items` where
// given; the first cell holding the separator is noted.
std::string readList(SaveJobDbState& st, const RecordList& l, const wb::Sheet& sheet,
                     std::vector<std::string>* items = nullptr) {
    std::string out;
    st.itemIndex = 0;
    for (std::string_view address : l.cells) {
        ++st.itemIndex;
        std::string item = cellText(st, sheet, address);
        if (st.separatorCell.empty() && item.find(kListSeparator) != std::string::npos)
            st.separatorCell = sheet.tabName() + " " + std::string(address);
        if (st.itemIndex > 1) out += kListSeparator;
        out += item;
        if (items) items->push_back(std::move(item));
    }
    return out;
}

// toolN and offsetN are read together, row by row.
void readToolAndOffsetLists(SaveJobDbState& st, const wb::Sheet& sheet) {
    const RecordList& tools = kRecordLists[kToolNList];
    const RecordList& offsets = kRecordLists[kOffsetNList];
    std::string toolText, offsetText;
    st.itemIndex = 0;
    for (size_t i = 0; i < tools.cells.size() && i < offsets.cells.size(); ++i) {
        ++st.itemIndex;
        for (auto [address, text] : {std::pair{tools.cells[i], &toolText}, std::pair{offsets.cells[i], &offsetText}}) {
            std::string item = cellText(st, sheet, address);
            if (st.separatorCell.empty() && item.find(kListSeparator) != std::string::npos)
                st.separatorCell = sheet.tabName() + " " + std::string(address);
            if (i > 0) *text += kListSeparator;
            *text += item;
        }
    }
    st.record.lists[kToolNList] = std::move(toolText);
    st.record.lists[kOffsetNList] = std::move(offsetText);
}

// A number of the gear C5 to C8 as the record keeps it: the cell's number, or the number its text
// reads as; 0 for a cell that holds neither (its fault is the gear's, below).
double gearNumber(const Variant& v) {
    if (v.isError() || v.isArray()) return 0.0;
    try {
        return core::toDouble(v);
    } catch (const core::RuntimeError&) {
        return 0.0;
    }
}

}  // namespace

SaveJobDbState& state() { return *moduleState; }
const JobRecord& record() { return moduleState->record; }

void collectSheetData() {
    auto& st = *moduleState;
    JobRecord& r = st.record;
    st.separatorCell.clear();
    st.unkeptCell.clear();

    wb::Sheet saved = listSheet();
    r.id = saved.range(list::kJobId);
    r.createdDate = cellDate(st, saved, list::kCreatedDate);
    if (isEmptyId(r.id)) r.createdDate = core::now();
    r.updateTime = cellDate(st, saved, list::kUpdateTime);
    if (isEmptyId(r.id)) r.updateTime = core::now();
    r.productionNum = cellText(st, saved, list::kProductionNum);
    r.customerName = cellText(st, saved, list::kCustomerName);
    r.partName = cellText(st, saved, list::kPartName);
    r.partNum = cellText(st, saved, list::kPartNum);
    r.comment = cellText(st, saved, list::kComment);

    // The gear C5 to C8, and below the gear/hob list: what the job's load could not take back is
    // noted by its cell, in the words of the input reader.
    namespace hob = layout::hob_generation;
    wb::Sheet gear = hob::sheet();
    const std::array<Variant, job_list::kGearFieldCount> gearCells{
        gear.range(hob::kTeeth), gear.range(hob::kNormalModule), gear.range(hob::kPressureAngle),
        gear.range(hob::kHelixAngle)};
    r.z = gearNumber(gearCells[0]);
    r.mn = gearNumber(gearCells[1]);
    r.pa = gearNumber(gearCells[2]);
    r.beta = gearNumber(gearCells[3]);

    // The lists, sheet by sheet in the table's order; on the NC-program sheet the machine first.
    for (size_t i = 0; i < kRecordLists.size(); ++i) {
        st.listIndex = static_cast<int32_t>(i) + 1;
        const RecordList& l = kRecordLists[i];
        wb::Sheet sheet = wb::sheet(l.codeName);
        if (i == kMakeProgramList) r.machine = cellText(st, sheet, kMachineCell);
        if (i == kOffsetNList) continue;  // read with toolN
        if (i == kToolNList) {
            readToolAndOffsetLists(st, sheet);
            continue;
        }
        if (i != 0) {
            r.lists[i] = readList(st, l, sheet);
            continue;
        }
        std::vector<std::string> hobItems;
        std::string unkeptBefore = st.unkeptCell;
        st.unkeptCell.clear();
        r.lists[i] = readList(st, l, sheet, &hobItems);
        if (const std::optional<job_list::GearFault> fault = job_list::gearFault(gearCells, hobItems)) {
            // the cell as the user typed it (an item is its text)
            const Variant typed =
                fault->field < job_list::kGearFieldCount ? gearCells[fault->field] : gear.range(fault->cell);
            st.unkeptCell = wb::refusedInputCause(hob::kSheetLabel, fault->cell, job_list::gearFaultName(*fault), typed,
                                                  job_list::gearFaultDomain(*fault));
        }
        if (!unkeptBefore.empty()) st.unkeptCell = std::move(unkeptBefore);
    }
}

bool confirmKeyFieldChanges() {
    JobRecord& r = moduleState->record;
    bool result = false;
    cn::ReleaseOnError releaseOnError;
    cn::openDataDb(true);
    cn::setSql(keyQuery(r));
    cn::openRecordsetSql();
    if (!cn::recordset().eof()) {
        result = true;
        const wb::DbRecordset& rs = cn::recordset();
        std::string changed;
        auto text = [&](const char* column, const std::string& job, const char* label) {
            if (core::toText(rs.field(column)) != job) changed += label;
        };
        auto number = [&](const char* column, double job, const char* label) {
            // A stored value that is no number (another program's text) differs from any number.
            const Variant stored = rs.field(column);
            if (stored.isString() || core::toDouble(stored) != job) changed += label;
        };
        text("productionNum", r.productionNum, "製造番号、");
        text("customerName", r.customerName, "顧客名、");
        text("partName", r.partName, "部品名、");
        text("partNum", r.partNum, "部品番号、");
        number("Z", r.z, "歯数、");
        number("Mn", r.mn, "モジュール、");
        number("Pa", r.pa, "圧力角、");
        number("Beta", r.beta, "ネジレ角、");
        if (!changed.empty()) {
            int32_t answer = wb::msgBox(wb::lines({changed + kChanged, kContinueSaving}),
                                        host::kYesNo | host::kQuestion, kConfirmTitle);
            if (answer != host::kAnswerYes) {
                cn::closeDb(true);
                wb::refuseAndStop({kInterrupted});
            }
        }
    }
    cn::closeDb(true);
    return result;
}

namespace {

// The update time the save writes: the current time, or one second past the stored one when the
// clock has not moved past it (two saves in one second, a clock set back), so that every save
// leaves a later update time than the one it replaced, still to the whole second.
double laterUpdateTime(double stored) {
    const double current = core::now();
    if (current > stored) return current;
    return core::dateSerial(core::dateParts(stored + 1.0 / 86400.0));
}

enum class StoredTime { Same, Changed, NoRow };

// Compares the stored update time of the job's row with the job's. On the save's connection when
// it holds a transaction (the check and the write are then one step: the transaction holds the
// write lock from its begin), else on a connection of its own.
StoredTime compareUpdateTime() {
    JobRecord& r = moduleState->record;
    const bool own = !cn::state().dbConnection || !cn::connection().inTransaction();
    cn::ReleaseOnError releaseOnError;
    if (own)
        cn::openDataDb(true);
    else
        cn::state().dbRecordset = std::make_shared<wb::DbRecordset>();
    cn::setSql(keyQuery(r));
    wb::debugPrint(cn::sqlText());
    cn::openRecordsetSql();
    std::optional<double> stored;
    if (!cn::recordset().eof()) stored = core::toDateTime(cn::recordset().field("updateTime"));
    if (own) {
        cn::closeDb(true);
    } else {
        cn::recordset().close();
        cn::state().dbRecordset.reset();
    }
    if (!stored) return StoredTime::NoRow;
    if (r.updateTime != *stored) return StoredTime::Changed;
    r.updateTime = laterUpdateTime(*stored);
    return StoredTime::Same;
}

}  // namespace

bool checkUpdateTime() { return compareUpdateTime() == StoredTime::Same; }

void insertJobRecord() {
    JobRecord& r = moduleState->record;
    wb::Sql sql;
    sql.raw("INSERT INTO ").raw(db::kJobTable).raw("(createdDate) ").raw("VALUES(");
    appendDate(sql, r.createdDate);
    sql.raw(");");
    cn::setSql(std::move(sql));
    wb::debugPrint(cn::sqlText());
    cn::executeSql();

    // The key the insert has just generated, on the same connection and in the same transaction.
    wb::Sql identity;
    identity.raw("SELECT @@IDENTITY");
    wb::DbRecordset keys;
    keys.open(identity, cn::connection());
    r.id = keys.field(0);
    keys.close();

    wb::Sheet saved = listSheet();
    saved.setRange(list::kJobId, r.id);
    saved.setRange(list::kCreatedDate, Variant::date(r.createdDate));
}

void updateJobRecord() {
    const JobRecord& r = moduleState->record;
    // One assignment: "<column> = '" value, then "', " before the next one or "' " after the last.
    auto assign = [](wb::Sql& sql, bool first, std::string_view column) {
        if (!first) sql.raw(", ");
        sql.raw(column).raw(" = ");
    };

    wb::Sql header;
    header.raw("UPDATE ").raw(db::kJobTable).raw(" ").raw("SET ");
    assign(header, true, "updateTime");
    appendDate(header, r.updateTime);
    const std::pair<const char*, const std::string*> texts[] = {{"productionNum", &r.productionNum},
                                                                {"customerName", &r.customerName},
                                                                {"partName", &r.partName},
                                                                {"partNum", &r.partNum},
                                                                {"comment", &r.comment}};
    for (const auto& [column, value] : texts) {
        assign(header, false, column);
        header.quoted(*value);
    }
    const std::pair<const char*, double> numbers[] = {{"Z", r.z}, {"Mn", r.mn}, {"Pa", r.pa}, {"Beta", r.beta}};
    for (const auto& [column, value] : numbers) {
        assign(header, false, column);
        appendNumber(header, value);
    }
    assign(header, false, "Machine");
    header.quoted(r.machine);
    header.raw(" WHERE ID = ");
    appendWholeId(header, r.id);
    header.raw(";");
    cn::setSql(std::move(header));
    wb::debugPrint(cn::sqlText());
    cn::executeSql();

    wb::Sql lists;
    lists.raw("UPDATE ").raw(db::kJobTable).raw(" ").raw("SET ");
    for (size_t i = 0; i < kRecordLists.size(); ++i) {
        assign(lists, i == 0, kRecordLists[i].column);
        lists.quoted(r.lists[i]);
    }
    lists.raw(" WHERE ID = ");
    appendWholeId(lists, r.id);
    lists.raw(";");
    cn::setSql(std::move(lists));
    wb::debugPrint(cn::sqlText());
    cn::executeSql();
}

namespace {

// The save's steps; `stored` turns true at the commit. A refusal shows its message and
// sets `saved` to False; a run-time error goes to the caller.
void saveJob(bool& saved, bool& stored) {
    collectSheetData();
    auto& st = *moduleState;
    JobRecord& r = st.record;

    // A value the job could not load back (a text in a number cell of the gear, an error value):
    // refused by its cell, before anything is written.
    if (!st.unkeptCell.empty()) {
        wb::refuse({st.unkeptCell, kStopProcessing});
        saved = false;
        return;
    }
    // A list item cannot carry the separator: the job would load into the wrong cells.
    if (!st.separatorCell.empty()) {
        wb::refuse({kSeparatorRefused, st.separatorCell, kStopProcessing});
        saved = false;
        return;
    }

    const bool isNew = isEmptyId(r.id);
    if (!isNew) {
        if (!confirmKeyFieldChanges()) {
            wb::refuse({"ID : " + core::toText(r.id) + kNoSuchId, kStopProcessing});
            saved = false;
            return;
        }
    }

    wb::Sheet savedList = listSheet();
    // What C2 and C3 hold before the insert writes the new key and date into them.
    const Variant idBefore = savedList.range(list::kJobId);
    const Variant createdBefore = savedList.range(list::kCreatedDate);
    savedList.unprotect();
    // The stored update time is checked inside the transaction that writes: no other save can come
    // between the check and the write.
    StoredTime check = StoredTime::Same;
    const bool committed = cn::runInTransaction(
        cn::openDataDb,
        [isNew, &check] {
            if (!isNew) check = compareUpdateTime();
            if (check != StoredTime::Same) return;  // nothing written; the empty transaction ends
            if (isNew) insertJobRecord();
            updateJobRecord();
        },
        [&](const core::RuntimeError& e) {
            // A file that another program holds (its write lock met at the begin) is no fault to
            // report: it is told as at the open, in use, with nothing written.
            const bool inUse = e.number() == wb::kErrDbInUse;
            if (inUse)
                cn::release();
            else
                cn::handleJobSaveError(e);
            // The rolled-back key and date must not stay on the sheet: the database no longer
            // has them, and may give that key to another job.
            if (isNew) {
                savedList.setRange(list::kJobId, idBefore);
                savedList.setRange(list::kCreatedDate, createdBefore);
            }
            if (inUse)
                cn::tell(kNotStored, e);
            else
                wb::refuse({kNotStored, kStopProcessing}, host::kOkOnly | host::kCritical);
        },
        [] {}, cn::FailedOpen::PassOn);
    if (!committed) {
        savedList.protect(kListProtection);
        saved = false;
        return;
    }
    if (check == StoredTime::NoRow) {
        // deleted by another session since the key-field check
        savedList.protect(kListProtection);
        wb::refuse({"ID : " + core::toText(r.id) + kNoSuchId, kStopProcessing});
        saved = false;
        return;
    }
    if (check == StoredTime::Changed) {
        savedList.protect(kListProtection);
        wb::refuse({kUpdateTimeMismatch, kStopProcessing});
        savedList.select();
        saved = false;
        return;
    }
    // The job is stored: from here on a failure ends the save without a rollback.
    stored = true;
    moduleState->committed = true;
    savedList.setRange(list::kUpdateTime, Variant::date(r.updateTime));
    SavedJobList::listSavedJobs();
    SavedJobList::sortJobsByUpdateTime();
    if (isNew)
        wb::msgBox("データベースに未登録のデータを、ID" + core::toText(r.id) + "として追加しました。");
    else
        wb::msgBox("データベースにID" + core::toText(r.id) + "を更新しました。");
    savedList.protect(kListProtection);
}

}  // namespace

void saveToDatabase(bool& saved) {
    moduleState->committed = false;
    bool stored = false;
    try {
        saveJob(saved, stored);
    } catch (const core::RuntimeError& e) {
        // Whatever failed, the file is let go, the list sheet is protected with events on, and
        // the message says whether the job is in the database.
        cn::release();
        try {
            wb::setEnableEvents(true);
            listSheet().protect(kListProtection);
        } catch (const core::RuntimeError&) {}
        const bool told = dynamic_cast<const cn::ToldError*>(&e) != nullptr;
        const std::string id = core::toText(moduleState->record.id);
        if (stored && told) {
            // The listing has told its failure; the job itself is stored.
            wb::msgBox("データベースにID" + id + "を保存しました。");
        } else if (stored) {
            cn::tell("データベースにID" + id + "を保存しましたが、" + SavedJobList::kListNotShown, e);
        } else {
            if (!told) cn::tell(kNotStored, e);
            saved = false;
        }
    }
}

}  // namespace zel::jobs::SaveJobDb
