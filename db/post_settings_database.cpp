#include "db/post_settings_database.hpp"

#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "db/database_connection.hpp"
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

std::string macroBox(int32_t n) { return kMacroBoxPrefix + std::to_string(n); }

void run(wb::Sql sql) {
    cn::setSql(std::move(sql));
    cn::executeSql();
}

// A yes/no control's value: bare True or False in the statement's text, bound as a Boolean.
wb::Sql& flag(wb::Sql& sql, const wb::Form& f, std::string_view control) {
    const Variant v = f.control(control).value();
    return sql.bare(Variant::boolean(core::toBool(v)), core::toText(v));
}

// The axis text: the four letters, the four signs and the diameter flag, joined by ",".
std::string coordSetText(const wb::Form& f) {
    std::string out;
    for (const char* box : kAxisLetterBoxes) out += textOf(f, box) + ",";
    for (const char* box : kAxisSignBoxes) out += textOf(f, box) + ",";
    out += textOf(f, kDiameterCheckBox);
    return out;
}

// The macro text: names 0 to 9, each followed by ",", the empty item 10 with its ",", then
// names 11 to 30 joined by ",". TextBox_V10 is never read.
std::string macroText(const wb::Form& f) {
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
    sql.raw("SELECT * FROM POST_PROGRAM_ZEL WHERE POST_NAME = ").quoted(name).raw(";");
    return sql;
}

bool noRows() { return cn::recordset().bof() && cn::recordset().eof(); }

}  // namespace

std::vector<std::string> splitItems(const Variant& field) {
    if (field.isEmpty()) core::raise(kErrInvalidUseOfNull, "Invalid use of Null");
    const std::string text = core::toText(field);
    std::vector<std::string> items;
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

const std::string& item(const std::vector<std::string>& items, size_t n) {
    if (n >= items.size()) core::raise(core::kErrSubscript);
    return items[n];
}

void listPostSettings() {
    wb::Control names = settingsForm().control(kConfigList);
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

void showPostSetting() {
    wb::Form f = settingsForm();
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    cn::setSql(selectByName(textOf(f, kConfigList)));
    cn::openRecordsetSql();
    if (noRows()) {
        wb::msgBox(kNoSettingRow);
        cn::closeDb(true);
        return;
    }
    wb::DbRecordset& rs = cn::recordset();
    for (size_t i = 0; i < std::size(kSubProgramBoxes); ++i)
        f.control(kSubProgramBoxes[i]).setValue(rs.field(kSubProgramColumns[i]));
    f.control(kHeadPercentToggle).setValue(rs.field("PHeadPercent"));
    f.control(kEndPercentToggle).setValue(rs.field("PEndPercent"));
    f.control(kFileNameOToggle).setValue(rs.field("outputfileO"));
    f.control(kExtensionBox).setValue(rs.field("MPextension"));
    f.control(kControllerBox).setValue(rs.field("NCdevice"));

    const auto axes = splitItems(rs.field("coordSet"));
    for (size_t i = 0; i < 4; ++i) f.control(kAxisLetterBoxes[i]).setValue(Variant(item(axes, i)));
    for (size_t i = 0; i < 4; ++i) f.control(kAxisSignBoxes[i]).setValue(Variant(item(axes, 4 + i)));
    // The check box takes the text "True" or "False" as its Boolean.
    f.control(kDiameterCheckBox).setValue(Variant::boolean(core::toBool(Variant(item(axes, 8)))));

    const auto names = splitItems(rs.field("Macro_V"));
    for (int32_t n = 0; n < kMacroItemCount; ++n) {
        if (n == kEmptyMacroItem) continue;  // TextBox_V10 keeps its content
        f.control(macroBox(n)).setValue(Variant(item(names, static_cast<size_t>(n))));
    }
    cn::closeDb(true);
}

void writePostSettingFields() {
    wb::Form f = settingsForm();
    {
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
    failed = !added;
}

void updatePostSetting(bool& failed) {
    failed = !cn::runInTransaction(cn::openSettingsDb, writePostSettingFields, cn::handleDbError,
                                   [] { wb::msgBox(kUpdated); });
}

void deletePostSetting() {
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

void copyPostSettingToSheet(std::string_view postName) {
    cn::ReleaseOnError releaseOnError;
    cn::openSettingsDb(true);
    cn::setSql(selectByName(postName));
    cn::openRecordsetSql();
    if (noRows()) {
        wb::msgBox(kNoOutputRow);
        cn::closeDb(true);
        return;
    }
    wb::DbRecordset& rs = cn::recordset();
    wb::Sheet post = wb::sheet(ps::kSheet);
    post.unprotect();
    for (size_t i = 0; i < std::size(kSubProgramColumns); ++i)
        post.setRange(ps::kSubProgramCells[i], rs.field(kSubProgramColumns[i]));
    post.setRange(ps::kHeadPercent, rs.field("PHeadPercent"));
    post.setRange(ps::kEndPercent, rs.field("PEndPercent"));
    post.setRange(ps::kFileNamePrefixO, rs.field("outputfileO"));
    post.setRange(ps::kFileExtension, rs.field("MPextension"));
    post.setRange(ps::kControllerTypeCells, rs.field("NCdevice"));

    const char* letterCells[4] = {ps::kAxisLetter1, ps::kAxisLetter2, ps::kAxisLetter3, ps::kAxisLetter4};
    const char* signCells[4] = {ps::kAxisSign1, ps::kAxisSign2, ps::kAxisSign3, ps::kAxisSign4};
    const auto axes = splitItems(rs.field("coordSet"));
    for (size_t i = 0; i < 4; ++i) post.setRange(letterCells[i], Variant(item(axes, i)));
    for (size_t i = 0; i < 4; ++i) post.setRange(signCells[i], Variant(item(axes, 4 + i)));
    post.setRange(ps::kIsDiameter, Variant(item(axes, 8)));

    const auto names = splitItems(rs.field("Macro_V"));
    for (int32_t n = 0; n < kMacroItemCount; ++n) {
        if (n == ps::kMacroNotWritten) continue;  // R16 keeps its content
        post.setCell(ps::kMacroFirstRow + n, ps::kMacroColumn, Variant(item(names, static_cast<size_t>(n))));
    }
    post.protect();
    cn::closeDb(true);
}

}  // namespace zel::db::PostSettingsDatabase
