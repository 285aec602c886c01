/*
 * Reads, inserts, updates and deletes rows of POST_PROGRAM_ZEL on behalf of the settings form. It
 * builds statement text with wb::Sql and works on the recordset reached through cn::recordset().
 * Loading goes through readStoredSetting, which checks every field into a StoredSetting before any
 * control or cell is written, so a bad row changes nothing. showPostSetting puts the result into
 * the form, and copyStoredSetting puts it onto the post-settings sheet. Add and update both end in
 * writePostSettingFields inside runInTransaction, whose last callback relists the names and shows
 * the message. Each reader opens the database, sets the statement, opens the recordset and closes
 * it, in that order.
 */
#include "db/post_settings_database.hpp"

#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "db/database_connection.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/post_settings.hpp"

namespace zel::db::PostSettingsDatabase {

namespace cn = DatabaseConnection;
namespace ps = layout::post_settings;
using core::Variant;

namespace {

constexpr const char* kNoSettingRow = "加工設備が空欄かデータベースにデータがありません。";
constexpr const char* kNoOutputRow = "出力設備が空欄かデータベースにデータがありません。";
constexpr const char* kUpdated = "正常にデータ更新しました";

wb::Form settingsForm() { return wb::form(kFormName); }

// The text of a control's value, as the statement and the messages take it.
std::string textOf(const wb::Form& f, std::string_view control) { return core::toText(f.control(control).value()); }

// macroBox(7) is "TextBox_V7". There is no padding, so item 10 is "TextBox_V10".
std::string macroBox(int32_t n) { return kMacroBoxPrefix + std::to_string(n); }

// Sets the statement and executes it on a connection that is already open; the callers open it and
// close it around this.
void run(wb::Sql sql) {
    cn::setSql(std::move(sql));
    cn::executeSql();
}

// A yes/no control's value: bare True or False in the statement's text, bound as a Boolean.
wb::Sql& flag(wb::Sql& sql, const wb::Form& f, std::string_view control) {
    const Variant v = f.control(control).value();
    // The same value serves twice: toBool decides the bound Boolean, and toText gives the word
    // that appears in the text.
    return sql.bare(Variant::boolean(core::toBool(v)), core::toText(v));
}

// The axis text: the four letters, the four signs and the diameter flag, joined by ",".
std::string coordSetText(const wb::Form& f) {
    // Letters a1 to a4, signs s1 to s4 and the flag give "a1,a2,a3,a4,s1,s2,s3,s4,True". That is
    // eight commas and nine items, matching kCoordSetItemCount.
    std::string out;
    for (const char* box : kAxisLetterBoxes) out += textOf(f, box) + ",";
    for (const char* box : kAxisSignBoxes) out += textOf(f, box) + ",";
    out += textOf(f, kDiameterCheckBox);
    return out;
}

// The macro text: names 0 to 9, each followed by ",", the empty item 10 with its ",", then
// names 11 to 30 joined by ",". TextBox_V10 is never read.
std::string macroText(const wb::Form& f) {
    // Names 0 to 9 bring ten commas and one more makes item 10 empty. Names 11 to 30 add 19
    // separators, for 30 commas and 31 items in all.
    std::string out;
    for (int32_t n = 0; n < kEmptyMacroItem; ++n) out += textOf(f, macroBox(n)) + ",";
    out += ",";
    for (int32_t n = kEmptyMacroItem + 1; n < kMacroItemCount; ++n) {
        if (n > kEmptyMacroItem + 1) out += ",";
        out += textOf(f, macroBox(n));
    }
    return out;
}

wb::Sql selectByName(std::string_view name) {
    wb::Sql sql;
    // The name enters the statement through quoted, as a quoted literal.
    sql.raw("SELECT * FROM POST_PROGRAM_ZEL WHERE POST_NAME = ").quoted(name).raw(";");
    return sql;
}

// After opening, the recordset has no rows exactly when it is at BOF and EOF at once.
bool noRows() { return cn::recordset().bof() && cn::recordset().eof(); }

// The setting's name in the messages: the form's word and the copy's word, as their messages for
// a missing row have them.
constexpr std::string_view kSettingWord = "加工設備";
constexpr std::string_view kOutputWord = "出力設備";
std::string settingNotRead(std::string_view word, std::string_view name) {
    return std::string(word) + "「" + std::string(name) + "」の設定を読み込めません。";
}

// The first row of the recordset, read whole; the reason it does not read ("" when it does).
std::string readStoredSetting(const wb::DbRecordset& rs, StoredSetting& s) {
    // Sub-programs, extension and controller are taken unchecked. The three flags are checked in
    // kFlagColumns order, and the first bad one ends the read, so later fields keep their
    // defaults. Callers use s only when the reason is empty.
    for (size_t i = 0; i < std::size(kSubProgramColumns); ++i) s.subPrograms[i] = rs.field(kSubProgramColumns[i]);
    // Paired by index with kFlagColumns: head, end, file-name O.
    core::Variant* flags[] = {&s.headPercent, &s.endPercent, &s.fileNameO};
    for (size_t i = 0; i < std::size(kFlagColumns); ++i) {
        *flags[i] = rs.field(kFlagColumns[i].column);
        const std::string reason = flagReason(kFlagColumns[i], *flags[i]);
        if (!reason.empty()) return reason;
    }
    s.extension = rs.field("MPextension");
    s.controller = rs.field("NCdevice");
    return readSettingLists(rs.field("coordSet"), rs.field("Macro_V"), s);
}

// The items of a list field, or the reason they are too few for the setting.
std::string listItems(const Variant& field, std::string_view list, size_t needed, std::vector<std::string>& items) {
    // A Null list is refused here before splitItems, which would raise error 94 on it.
    if (field.isEmpty()) return std::string(list) + "が空欄です。";
    items = splitItems(field);
    // For example, a coordSet holding 7 items gives the reason ending "（7 / 9）". Items beyond the
    // needed count are ignored.
    if (items.size() < needed)
        return std::string(list) + "の項目が足りません（" + std::to_string(items.size()) + " / " +
               std::to_string(needed) + "）。";
    return std::string();
}

}  // namespace

std::string flagReason(const FlagColumn& flag, const Variant& stored) {
    // Only a Boolean passes. A Null gets the blank message, and any other value, for example the
    // text "yes", is quoted as it stands.
    if (stored.type() == core::VarType::Boolean) return std::string();
    const std::string named = "設定「" + std::string(flag.column) + "」（" + std::string(flag.meaning) + "）";
    if (stored.isEmpty()) return named + "が空欄です。";
    return named + "の値「" + core::toText(stored) + "」は「" + std::string(kFlagTrue) + "」でも「" +
           std::string(kFlagFalse) + "」でもありません。";
}

std::vector<std::string> splitItems(const Variant& field) {
    if (field.isEmpty()) core::raise(kErrInvalidUseOfNull, "Invalid use of Null");
    const std::string text = core::toText(field);
    std::vector<std::string> items;
    // "" gives no items, "," gives two empty items, and "a,,b" gives three items with an empty
    // middle one.
    if (text.empty()) return items;
    size_t start = 0;
    // One item per ","; the loop ends at the text's end.
    for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', start)) {
        items.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    items.push_back(text.substr(start));
    return items;
}

std::string readSettingLists(const Variant& coordSet, const Variant& macroNames, StoredSetting& setting) {
    constexpr std::string_view kCoordSetList = "座標設定「coordSet」";
    constexpr std::string_view kMacroList = "マクロ変数名「Macro_V」";
    std::vector<std::string> axes;
    std::string reason = listItems(coordSet, kCoordSetList, kCoordSetItemCount, axes);
    if (!reason.empty()) return reason;
    // The ninth item, index 2 * kAxisCount = 8, is the diameter flag.
    const std::string& flag = axes[2 * kAxisCount];
    // Compared as text, so "true" in lower case is refused.
    if (flag != kFlagTrue && flag != kFlagFalse)
        return std::string(kCoordSetList) + "の項目 " + std::to_string(kCoordSetItemCount) + "（直径指定）「" + flag +
               "」は「" + std::string(kFlagTrue) + "」でも「" + std::string(kFlagFalse) + "」でもありません。";
    std::vector<std::string> names;
    // Checked after coordSet. Nothing is written into setting until both lists pass.
    reason = listItems(macroNames, kMacroList, kMacroItemCount, names);
    if (!reason.empty()) return reason;
    for (size_t i = 0; i < kAxisCount; ++i) {
        // Items 0 to 3 are the letters and items 4 to 7 their signs.
        setting.axisLetters[i] = axes[i];
        setting.axisSigns[i] = axes[kAxisCount + i];
    }
    setting.diameterItem = flag;
    setting.isDiameter = flag == kFlagTrue;
    // names holds at least 31 items here because listItems checked the count.
    for (size_t n = 0; n < setting.macroNames.size(); ++n) setting.macroNames[n] = names[n];
    return std::string();
}

const std::string& item(const std::vector<std::string>& items, size_t n) {
    // Raises the subscript error, not the fault of the caller's index.
    if (n >= items.size()) core::raise(core::kErrSubscript);
    return items[n];
}

void listPostSettings() {
    wb::Control names = settingsForm().control(kConfigList);
    // Cleared before the database opens, so a failing open leaves the list empty.
    names.clear();
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    wb::Sql sql;
    sql.raw("SELECT POST_NAME FROM POST_PROGRAM_ZEL;");
    cn::setSql(std::move(sql));
    cn::openRecordsetSql();
    // The recordset holds a bounded number of rows; MoveNext reaches EOF.
    while (!cn::recordset().eof()) {
        names.addItem(core::toText(cn::recordset().field("POST_NAME")));
        cn::recordset().moveNext();
    }
    cn::closeDb(true);
}

bool showPostSetting() {
    wb::Form f = settingsForm();
    const std::string name = textOf(f, kConfigList);
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    cn::setSql(selectByName(name));
    cn::openRecordsetSql();
    // A missing row is refused yet returns true, so the load button still writes the sheets. Only
    // an unreadable row returns false.
    if (noRows()) {
        wb::refuse({kNoSettingRow});
        cn::closeDb(true);
        return true;
    }
    StoredSetting s;
    const std::string reason = readStoredSetting(cn::recordset(), s);
    // Closed before any message or control change, on both the good path and the bad one.
    cn::closeDb(true);
    if (!reason.empty()) {
        wb::refuse({settingNotRead(kSettingWord, name), reason, core::kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return false;
    }
    // Past this point every value has been checked, so the form is written whole.
    for (size_t i = 0; i < std::size(kSubProgramBoxes); ++i) f.control(kSubProgramBoxes[i]).setValue(s.subPrograms[i]);
    f.control(kHeadPercentToggle).setValue(s.headPercent);
    f.control(kEndPercentToggle).setValue(s.endPercent);
    f.control(kFileNameOToggle).setValue(s.fileNameO);
    f.control(kExtensionBox).setValue(s.extension);
    f.control(kControllerBox).setValue(s.controller);
    // Axis letters and signs go in as text, and the check box takes the Boolean decided from
    // "True".
    for (size_t i = 0; i < kAxisCount; ++i) f.control(kAxisLetterBoxes[i]).setValue(Variant(s.axisLetters[i]));
    for (size_t i = 0; i < kAxisCount; ++i) f.control(kAxisSignBoxes[i]).setValue(Variant(s.axisSigns[i]));
    f.control(kDiameterCheckBox).setValue(Variant::boolean(s.isDiameter));
    for (int32_t n = 0; n < kMacroItemCount; ++n) {
        if (n == kEmptyMacroItem) continue;  // TextBox_V10 keeps its content
        f.control(macroBox(n)).setValue(Variant(s.macroNames[static_cast<size_t>(n)]));
    }
    return true;
}

void writePostSettingFields() {
    wb::Form f = settingsForm();
    {
        // The six sub-program columns get their own statement. The second statement writes the
        // flags, extension, controller and both lists. Both find the row by the combo's current
        // text.
        wb::Sql sql;
        sql.raw("UPDATE POST_PROGRAM_ZEL SET ");
        for (size_t i = 0; i < std::size(kSubProgramBoxes); ++i) {
            if (i > 0) sql.raw(", ");
            sql.raw(kSubProgramColumns[i]).raw(" = ").quoted(textOf(f, kSubProgramBoxes[i]));
        }
        sql.raw(" WHERE POST_NAME = ").quoted(textOf(f, kConfigList)).raw(";");
        run(std::move(sql));
    }
    const std::string axes = coordSetText(f);
    const std::string names = macroText(f);
    wb::Sql sql;
    sql.raw("UPDATE POST_PROGRAM_ZEL SET PHeadPercent = ");
    // flag returns the same builder, so each yes/no value chains straight into the next column's
    // name.
    flag(sql, f, kHeadPercentToggle).raw(", PEndPercent = ");
    flag(sql, f, kEndPercentToggle).raw(", outputfileO = ");
    flag(sql, f, kFileNameOToggle).raw(", MPextension = ").quoted(textOf(f, kExtensionBox));
    sql.raw(", NCdevice = ").quoted(textOf(f, kControllerBox));
    sql.raw(", coordSet = ").quoted(axes);
    sql.raw(", Macro_V = ").quoted(names);
    sql.raw(" WHERE POST_NAME = ").quoted(textOf(f, kConfigList)).raw(";");
    run(std::move(sql));
}

void addPostSetting(bool& failed) {
    // The INSERT stores only the name. writePostSettingFields then fills that row by name with its
    // two UPDATEs, inside the same transaction.
    const bool added = cn::runInTransaction(
        cn::openSettingsDb,
        [] {
            wb::Sql insert;
            insert.raw("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES(")
                .quoted(textOf(settingsForm(), kConfigList))
                .raw(");");
            run(std::move(insert));
            writePostSettingFields();
        },
        cn::handleDbError,
        [] {
            listPostSettings();
            wb::msgBox("データベースに 「" + textOf(settingsForm(), kConfigList) + "」 を追加しました。");
        });
    // added is false when handleDbError ran instead of the last callback.
    failed = !added;
}

void updatePostSetting(bool& failed) {
    failed = !cn::runInTransaction(cn::openSettingsDb, writePostSettingFields, cn::handleDbError,
                                   [] { wb::msgBox(kUpdated); });
}

void deletePostSetting() {
    // Taken before the transaction because the success step empties the combo, and the message
    // still needs the name.
    const std::string name = textOf(settingsForm(), kConfigList);
    cn::runInTransaction(
        cn::openSettingsDb,
        [] {
            wb::Sql sql;
            sql.raw("DELETE FROM POST_PROGRAM_ZEL WHERE POST_NAME = ")
                .quoted(textOf(settingsForm(), kConfigList))
                .raw(";");
            run(std::move(sql));
        },
        cn::handleDbError,
        [&name] {
            listPostSettings();
            clearPostSettingForm();
            wb::msgBox("データベースから 「" + name + "」 を削除しました。");
        });
}

void clearPostSettingForm() {
    wb::Form f = settingsForm();
    // Empty text rather than Null. The five named boxes leave TextBox_TPROSD as it is, while all
    // 31 macro boxes, TextBox_V10 included, are emptied.
    const Variant empty{std::string()};
    f.control(kConfigList).setValue(empty);
    f.control(kExtensionBox).setValue(empty);
    f.control(kControllerBox).setValue(empty);
    for (size_t i = 0; i < 4; ++i) {
        f.control(kAxisLetterBoxes[i]).setValue(empty);
        f.control(kAxisSignBoxes[i]).setValue(empty);
    }
    for (const char* box : {"TextBox_BOPROG", "TextBox_BOPROC", "TextBox_EOPROC", "TextBox_PRECAL", "TextBox_EOPROG"})
        f.control(box).setValue(empty);
    for (int32_t n = 0; n < kMacroItemCount; ++n) f.control(macroBox(n)).setValue(empty);
}

std::string copyStoredSetting(std::string_view postName) {
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    cn::setSql(selectByName(postName));
    cn::openRecordsetSql();
    if (noRows()) {
        wb::refuse({kNoOutputRow});
        cn::closeDb(true);
        // An empty result, so the wrapper shows nothing more after this message.
        return std::string();
    }
    StoredSetting s;
    const std::string reason = readStoredSetting(cn::recordset(), s);
    cn::closeDb(true);
    // A bad row returns its reason before the sheet is unprotected, so no cell changes.
    if (!reason.empty()) return wb::lines({settingNotRead(kOutputWord, postName), reason});

    wb::Sheet post = wb::sheet(ps::kSheet);
    post.unprotect();
    // Sub-program cells are paired by index with kSubProgramColumns.
    for (size_t i = 0; i < std::size(kSubProgramColumns); ++i) post.setRange(ps::kSubProgramCells[i], s.subPrograms[i]);
    post.setRange(ps::kHeadPercent, s.headPercent);
    post.setRange(ps::kEndPercent, s.endPercent);
    post.setRange(ps::kFileNamePrefixO, s.fileNameO);
    post.setRange(ps::kFileExtension, s.extension);
    post.setRange(ps::kControllerTypeCells, s.controller);

    const char* letterCells[kAxisCount] = {ps::kAxisLetter1, ps::kAxisLetter2, ps::kAxisLetter3, ps::kAxisLetter4};
    const char* signCells[kAxisCount] = {ps::kAxisSign1, ps::kAxisSign2, ps::kAxisSign3, ps::kAxisSign4};
    for (size_t i = 0; i < kAxisCount; ++i) post.setRange(letterCells[i], Variant(s.axisLetters[i]));
    for (size_t i = 0; i < kAxisCount; ++i) post.setRange(signCells[i], Variant(s.axisSigns[i]));
    post.setRange(ps::kIsDiameter, Variant(s.diameterItem));  // the item's text

    for (int32_t n = 0; n < kMacroItemCount; ++n) {
        if (n == ps::kMacroNotWritten) continue;  // R16 keeps its content
        // Macro n lands in row kMacroFirstRow + n, as in writePostSettingsToSheet.
        post.setCell(ps::kMacroFirstRow + n, ps::kMacroColumn, Variant(s.macroNames[static_cast<size_t>(n)]));
    }
    post.protect();
    return std::string();
}

void copyPostSettingToSheet(std::string_view postName) {
    const std::string refused = copyStoredSetting(postName);
    // An empty result, whether from a copy or from a missing row that already had its message,
    // shows nothing further.
    if (!refused.empty()) wb::refuse({refused, core::kStopProcessing}, host::kOkOnly | host::kCritical);
}

}  // namespace zel::db::PostSettingsDatabase
