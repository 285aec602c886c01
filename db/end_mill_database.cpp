/*
 * Keeps the end-mill table ENDMIL of the settings database and the end-mill form in step. Each
 * operation opens the settings connection and puts one statement at a time into the shared
 * connection with setSql. It then either reads the shared recordset or executes. Lists are filled
 * from SELECTs and from the choice sheet; writes go through runInTransaction, and after each one
 * loadEndMillLists refills every list.
 */
#include "db/end_mill_database.hpp"

#include <initializer_list>
#include <optional>
#include <string>

#include "core/convert.hpp"
#include "db/database_connection.hpp"
#include "db/end_mill_form.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "zelcore/documents.hpp"

namespace zel::db::EndMillDatabase {

namespace cn = DatabaseConnection;

namespace {

// The filter boxes run from ComboBox4 to ComboBox7, and deleteEndMill resets exactly this range.
constexpr int32_t kFirstFilterBox = 4;
constexpr int32_t kLastFilterBox = 7;
// ComboBox18 holds the tool numbers read from the active process sheet.
constexpr int32_t kToolNumberBox = 18;
// TextBox1 to TextBox8 map in order onto the eight numeric columns listed in showEndMill and
// writeEndMillFields.
constexpr int32_t kInputTextBoxes = 8;

constexpr std::string_view kChamferB = kDocumentCodeNames[ZEL_DOC_wsChamferB];
constexpr std::string_view kSemitopGeneration = kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration];

// Controls are looked up by name on every call rather than kept.
wb::Control comboBox(int32_t n) { return wb::form(kFormName).control("ComboBox" + std::to_string(n)); }
wb::Control textBox(int32_t n) { return wb::form(kFormName).control("TextBox" + std::to_string(n)); }
std::string textOf(const wb::Control& c) { return core::toText(c.value()); }

void run(wb::Sql sql) {
    cn::setSql(std::move(sql));
    cn::executeSql();
}

// Opens the module's statement on the shared recordset and adds `field` of each row to the box;
// the recordset is closed afterwards unless `keepOpen`.
void fillFromQuery(wb::Control box, std::string_view statement, std::string_view field, bool keepOpen = false) {
    wb::Sql sql;
    sql.raw(statement);
    cn::setSql(std::move(sql));
    cn::openRecordsetSql();
    auto& rs = cn::recordset();
    // Rows are read until eof, and each field is converted to text before it is added to the box.
    while (!rs.eof()) {
        box.addItem(core::toText(rs.field(field)));
        rs.moveNext();
    }
    // With keepOpen the recordset is left for closeDb to close together with the connection.
    if (!keepOpen) cn::recordset().close();
}

// A filter box: "全て", then the distinct values of its column; the first item chosen.
void fillFilter(int32_t box, std::string_view statement, std::string_view field, bool keepOpen = false) {
    wb::Control c = comboBox(box);
    // The no-condition item goes in before the query's values, so index 0, selected two lines
    // below, is the no-condition item.
    c.addItem(kAllItems);
    fillFromQuery(c, statement, field, keepOpen);
    comboBox(box).setListIndex(0);
    comboBox(box).setStyle(host::kComboDropDownList);
}

// The choice list of a column of "DB連携保存", from row 5 to the column's last filled row.
void fillChoices(int32_t box, int64_t column) {
    wb::Sheet choices = wb::sheetByTab(kChoiceSheetTab);
    // The last filled row is converted to a 16-bit integer before the loop. Example: a last row of
    // 12 adds rows 5 to 12, and a last row below 5 adds nothing.
    const int16_t last = core::toInteger(static_cast<double>(choices.lastRow(column)));
    for (int64_t row = kFirstChoiceRow; row <= last; ++row) comboBox(box).addItem(choices.text(row, column));
}

void addToolNumbers(std::string_view codeName, std::initializer_list<std::string_view> cells) {
    wb::Sheet sheet = wb::sheet(codeName);
    // Cell texts are appended in the order given, so C6 becomes the first tool number.
    for (std::string_view a1 : cells) comboBox(kToolNumberBox).addItem(sheet.text(a1));
}

// The tool numbers and the type preset of the active sheet.
void presetFromActiveSheet() {
    // Sheets are told apart by code name. Any other active sheet gets no tool numbers and no type
    // preset.
    const std::string active = wb::activeSheet().codeName();
    if (active == layout::chamfer_x::kCodeName) {
        addToolNumbers(active, {"C6", "D6"});
        comboBox(kFirstFilterBox).setValue("テーパーボール");
    } else if (active == layout::chamfer_z::kCodeName) {
        addToolNumbers(active, {"C6", "D6", "E6"});
        comboBox(kFirstFilterBox).setValue("面取り用");
    } else if (active == kChamferB) {
        addToolNumbers(active, {"C6", "D6"});
        // The drop-down-combo style: the type filter takes a free text here.
        comboBox(kFirstFilterBox).setStyle(host::kComboDropDown);
        comboBox(kFirstFilterBox).setValue("ボール");
    } else if (active == kSemitopGeneration) {
        addToolNumbers(active, {"B3"});
        // Only on this sheet is the single tool number selected; on the others ComboBox18 is
        // filled but left unselected.
        comboBox(kToolNumberBox).setListIndex(0);
        comboBox(kFirstFilterBox).setValue("面取り用");
    }
}

// One condition of the filter: nothing for "全て", else the keyword that opens or continues the
// clause and the comparison.
struct FilterText {
    std::string value;
    // Inactive only for the no-condition item; any other text, even an empty one, is an active
    // condition.
    bool active() const { return value != kAllItems; }
};

}  // namespace

void loadEndMillLists() {
    try {
        // The guard keeps the filling flag set until the try block ends. As a result, changes that
        // clearing, filling and presetting make to the filter boxes, the type preset included, run
        // no filter.
        EndMillForm::FillingGuard filling;
        for (int32_t n = 1; n <= kLastFilterBox; ++n) comboBox(n).clear();
        comboBox(kToolNumberBox).clear();

        cn::openSettingsDb(true);
        // ComboBox1 gets every model, unfiltered and without a no-condition item.
        fillFromQuery(comboBox(1), "SELECT model FROM ENDMIL;", "model");
        fillFilter(4, "SELECT DISTINCT type FROM ENDMIL;", "type");
        fillFilter(5, "SELECT DISTINCT maker FROM ENDMIL;", "maker");
        fillFilter(6, "SELECT DISTINCT noseR FROM ENDMIL order by noseR ;", "noseR");
        // The last recordset is closed by closeDb.
        fillFilter(7, "SELECT DISTINCT topland FROM ENDMIL order by topland;", "topland", true);
        cn::closeDb(true);

        // These two lists come from the choice sheet, not the database, so they are filled after
        // closeDb.
        fillChoices(2, kTypeChoiceColumn);
        fillChoices(3, kMakerChoiceColumn);
        presetFromActiveSheet();
        // The tool-number box is switched to the drop-down-list style only after its items and any
        // selection are in place.
        comboBox(kToolNumberBox).setStyle(host::kComboDropDownList);
    } catch (const core::RuntimeError& e) {
        // Any run-time error of the fill, whether from the database or from a sheet, goes to
        // handleDbError.
        cn::handleDbError(e);
    }
}

void filterEndMills() {
    try {
        // The list is emptied before the query, so a failing query leaves it empty.
        comboBox(1).clear();
        const FilterText type{textOf(comboBox(4))}, maker{textOf(comboBox(5))}, noseR{textOf(comboBox(6))},
            topland{textOf(comboBox(7))};

        cn::openSettingsDb(true);
        wb::Sql sql;
        sql.raw("SELECT model FROM ENDMIL ");
        bool opened = false;
        // Returns WHERE on its first call and AND on every later call. The type clause writes its
        // own lowercase where and sets opened itself.
        auto keyword = [&opened]() -> std::string_view {
            const bool first = !opened;
            opened = true;
            return first ? "WHERE" : "AND";
        };
        // Example: with type chosen, maker and top land on no condition and nose radius 0.5, the
        // statement reads SELECT model FROM ENDMIL where type='…' AND noseR=0.5 ; with the type's
        // text between the quotes.
        if (type.active()) {
            sql.raw("where type=").quoted(type.value).raw(" ");
            opened = true;
        }
        if (maker.active()) sql.raw(keyword()).raw(" maker=").quoted(maker.value).raw(" ");
        // The two numeric boxes are bound as numbers; a text that is none stands as it is in the
        // statement's text and fails once the statement is the module's.
        bool notANumber = false;
        auto number = [&notANumber](const std::string& text) {
            std::optional<double> v = core::parseNumber(text);
            if (!v) notANumber = true;
            // A parsed number is bound as a double. A failed parse keeps the text, so the
            // statement's text still shows what the user typed.
            return v ? core::Variant(*v) : core::Variant(text);
        };
        if (noseR.active()) sql.raw(keyword()).raw(" noseR=").bare(number(noseR.value), noseR.value).raw(" ");
        if (topland.active()) sql.raw(keyword()).raw(" topland=").bare(number(topland.value), topland.value);
        sql.raw(";");
        cn::setSql(std::move(sql));
        // The mismatch is raised before any recordset is opened, so no query runs with a
        // non-number.
        if (notANumber) core::raise(core::kErrTypeMismatch);

        cn::openRecordsetSql();
        auto& rs = cn::recordset();
        while (!rs.eof()) {
            comboBox(1).addItem(core::toText(rs.field("model")));
            rs.moveNext();
        }
        cn::closeDb(true);
    } catch (const core::RuntimeError& e) {
        cn::handleDbError(e);
    }
}

void showEndMill() {
    // The guard is held for the whole function, from before the connection opens until after
    // closeDb.
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    wb::Sql sql;
    // The model is matched by the exact text of ComboBox1, as a quoted value.
    sql.raw("SELECT * FROM ENDMIL WHERE model = ").quoted(textOf(comboBox(1))).raw(";");
    cn::setSql(std::move(sql));
    cn::openRecordsetSql();
    // Same order as the text boxes: kFields[n - 1] feeds TextBox n.
    static constexpr std::string_view kFields[] = {"noseR",       "topland",  "taperAng", "cutLength",
                                                   "shoulderAng", "shankDia", "rotation", "feed"};
    // A null field shows as the empty text.
    auto shown = [](const core::Variant& v) { return v.isEmpty() ? core::Variant(std::string()) : v; };
    // Fields come from the recordset's current row, the first the query returns; nothing checks
    // eof first.
    comboBox(2).setValue(shown(cn::recordset().field("type")));
    comboBox(3).setValue(shown(cn::recordset().field("maker")));
    for (int32_t n = 1; n <= kInputTextBoxes; ++n) textBox(n).setValue(shown(cn::recordset().field(kFields[n - 1])));
    cn::closeDb(true);
}

void writeEndMillFields() {
    wb::Sql sql;
    // Every value is quoted, the numeric columns too, each as the text its control holds. Example:
    // UPDATE ENDMIL SET type = '…', maker = '…', noseR = '0.5', … WHERE model = '…';
    sql.raw("UPDATE ENDMIL SET type = ").quoted(textOf(comboBox(2)));
    sql.raw(", maker = ").quoted(textOf(comboBox(3)));
    static constexpr std::string_view kColumns[] = {"noseR",       "topland",  "taperAng", "cutLength",
                                                    "shoulderAng", "shankDia", "rotation", "feed"};
    for (int32_t n = 1; n <= kInputTextBoxes; ++n)
        sql.raw(", ").raw(kColumns[n - 1]).raw(" = ").quoted(textOf(textBox(n)));
    sql.raw(" WHERE model = ").quoted(textOf(comboBox(1))).raw(";");
    // It neither opens nor closes a connection. Both callers here run it inside runInTransaction,
    // which provides the connection.
    run(std::move(sql));
}

void addEndMill() {
    // The bare model is inserted first, and the UPDATE then finds that new row by its model. Both
    // statements share the one transaction.
    const bool added = cn::runInTransaction(cn::openSettingsDb, [] {
        wb::Sql insert;
        insert.raw("INSERT INTO ENDMIL(model) VALUES(").quoted(textOf(comboBox(1))).raw(");");
        run(std::move(insert));
        writeEndMillFields();
    });
    // The lists are refilled and the message shown only when the transaction reports success.
    if (!added) return;
    loadEndMillLists();
    // The message reads ComboBox1 after the lists have been refilled.
    wb::msgBox("データベースに 「" + textOf(comboBox(1)) + "」 を追加しました。");
}

void updateEndMill() {
    // writeEndMillFields is passed directly as the transaction's body.
    if (!cn::runInTransaction(cn::openSettingsDb, writeEndMillFields)) return;
    loadEndMillLists();
    wb::msgBox("正常にデータ更新しました");
}

void deleteEndMill() {
    // Read once, before the filters are reset. The DELETE and the message both use this copy.
    const std::string model = textOf(comboBox(1));
    // Each filter returns to index 0, its no-condition item.
    for (int32_t n = kFirstFilterBox; n <= kLastFilterBox; ++n) comboBox(n).setListIndex(0);
    const bool deleted = cn::runInTransaction(cn::openSettingsDb, [&model] {
        wb::Sql sql;
        sql.raw("DELETE FROM ENDMIL WHERE model = ").quoted(model).raw(";");
        run(std::move(sql));
    });
    if (!deleted) return;
    loadEndMillLists();
    // The inputs are emptied after the lists have been reloaded.
    clearEndMillInputs();
    wb::msgBox("データベースから 「" + model + "」 を削除しました。");
}

void clearEndMillInputs() {
    // Only the values are emptied; the items of the lists stay.
    for (int32_t n = 1; n <= 3; ++n) comboBox(n).setValue(std::string());
    for (int32_t n = 1; n <= kInputTextBoxes; ++n) textBox(n).setValue(std::string());
}

}  // namespace zel::db::EndMillDatabase
