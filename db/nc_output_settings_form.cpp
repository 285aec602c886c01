/*
 * Handles the events of the settings form. Initialisation fills the combo lists and loads the
 * setting named on the program sheet. Each of the four buttons reads the combo's name, checks it
 * with lookUpRecord, calls PostSettingsDatabase and then, when that did not fail, mirrors the form
 * onto the sheets with writePostSettingsToSheet. The shared flag recordNotFound carries the
 * lookup's answer to the button that asked, so a button must look up before it branches and clear
 * the flag after. Add and update also pass the axis letters through axisLettersAccepted before
 * anything is asked or stored.
 */
#include "db/nc_output_settings_form.hpp"

#include <array>
#include <optional>
#include <string>

#include "core/convert.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "db/db_tables.hpp"
#include "db/post_settings_database.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "nc/axis_letters.hpp"

namespace zel::db::NcOutputSettingsForm {

namespace cn = DatabaseConnection;
namespace psd = PostSettingsDatabase;
namespace ps = layout::post_settings;
namespace mp = layout::make_program;
namespace axes = nc::AxisLetters;
using core::Variant;

namespace {

// The single state that state() and every handler here reach; recordNotFound is its only field.
core::ModuleState<NcOutputSettingsFormState> moduleState("NcOutputSettingsForm");

constexpr int64_t kExtensionColumn = 6;   // F of "DB連携保存"
constexpr int64_t kControllerColumn = 8;  // H
// Rows above 5 of the lists sheet are never read.
constexpr int64_t kFirstListRow = 5;

constexpr const char* kNameColumn = "POST_NAME";
constexpr const char* kQuestionTitle = "確認";
constexpr const char* kNameExists = "データベースに、この「設備（設定）リスト」 が存在します。";
constexpr const char* kRenamePlease = "名称を変更して下さい。";
constexpr const char* kNameMissing = "データベースに、この「設備（設定）リスト」 は存在しません。";
constexpr const char* kPickFromList = "リストから選択して下さい。";
constexpr const char* kClearInputsOnly = "入力値のみ消去しますか？";
constexpr const char* kClearingInputsOnly = "入力値のみ消去を行います。";
using core::kInterrupted;

wb::Form settingsForm() { return wb::form(psd::kFormName); }

// The combo's current text, whether typed or picked. An empty text makes add, delete and update
// return at once, while load goes straight to writing the sheets.
std::string configName(const wb::Form& f) { return core::toText(f.control(psd::kConfigList).value()); }

// True only for a Yes answer; every other answer takes the caller's cancel branch.
bool askYesNo(const std::string& prompt) {
    return wb::msgBox(prompt, host::kYesNo | host::kQuestion, kQuestionTitle) == host::kAnswerYes;
}

// Two lines: the quoted name, then the question, as in the delete and update confirmations.
std::string aboutTheData(const std::string& name, const char* question) {
    return wb::lines({"データベース内の 「" + name + "」 のデータを", question});
}

// AddItem of the cells of one column of the lists sheet, from row 5 to its last filled cell.
void addListColumn(wb::Control box, const wb::Sheet& lists, int64_t column) {
    // The last filled row is converted to an integer, and the loop runs from row 5 up to it
    // inclusive. A column whose last filled row is 4 or less adds nothing.
    const int16_t last = core::toInteger(static_cast<double>(lists.lastRow(column)));
    for (int64_t row = kFirstListRow; row <= last; ++row) box.addItem(lists.text(row, column));
}

void addItems(wb::Control box, std::initializer_list<const char*> items) {
    for (const char* i : items) box.addItem(i);
}

// The axis letters of the form can be written into a program; else a critical message naming the
// box, and false (nothing is stored).
bool axisLettersAccepted(const wb::Form& f) {
    std::array<std::string, axes::kAxisCount> letters;
    // The four boxes are read in axis order and checked in one call; findFault gives no value when
    // the set is usable.
    for (size_t i = 0; i < letters.size(); ++i) letters[i] = core::toText(f.control(psd::kAxisLetterBoxes[i]).value());
    const std::optional<axes::Fault> fault = axes::findFault(letters);
    if (!fault) return true;
    // Labels in the order of kAxisLetterBoxes, so the message can name the faulty box.
    const std::array<std::string, axes::kAxisCount> boxes{"第1軸", "第2軸", "第3軸", "第4軸"};
    wb::refuse({axes::faultCause(*fault, boxes), axes::faultRemedy(*fault), core::kStopProcessing},
               host::kOkOnly | host::kCritical);
    return false;
}

// The name of the form's combo looked up in POST_PROGRAM_ZEL.
void lookUpName(const std::string& name) { lookUpRecord(kPostTable, kNameColumn, name); }

}  // namespace

NcOutputSettingsFormState& state() { return *moduleState; }

void initNcOutputSettingsForm() {
    // A new instance: its form-level variable starts False.
    moduleState->recordNotFound = false;
    wb::Form f = settingsForm();
    // The combo must hold the name from the program sheet before showPostSetting runs, because it
    // loads the row named by that text.
    f.control(psd::kConfigList).setValue(wb::sheet(mp::kCodeName).range(mp::kMachine));
    const wb::Sheet lists = wb::sheetByTab(kListsSheetTab);
    addListColumn(f.control(psd::kExtensionBox), lists, kExtensionColumn);
    addListColumn(f.control(psd::kControllerBox), lists, kControllerColumn);
    for (int axis = 1; axis <= axes::kAxisCount; ++axis) {
        // usableLetters takes the 1-based axis, while the box array is 0-based, hence axis - 1.
        wb::Control box = f.control(psd::kAxisLetterBoxes[axis - 1]);
        for (std::string_view letter : axes::usableLetters(axis)) box.addItem(letter);
    }
    // Each sign box gets the same two full-width signs that coordSet stores.
    for (const char* box : psd::kAxisSignBoxes) addItems(f.control(box), {"＋", "－"});
    // The names are listed first and the row is loaded second. showPostSetting's result is not
    // checked, so initialisation reaches page 0 either way.
    psd::listPostSettings();
    psd::showPostSetting();
    f.control("MultiPage1").setValue(Variant::integer(0));
}

void toggleButtonClick(int toggle) {
    // A toggle outside 1 to 3 raises before any control is touched. Toggle 2, for example, names
    // ToggleButton2.
    if (toggle < 1 || toggle > 3) core::raise(core::kErrInvalidCall);
    wb::Control t = settingsForm().control("ToggleButton" + std::to_string(toggle));
    t.setCaption(core::toBool(t.value()) ? "ON" : "OFF");
}

void lookUpRecord(std::string_view table, std::string_view column, std::string_view value) {
    // A stored row leaves the flag as it is, so an earlier True survives until the caller clears
    // it.
    if (!cn::settingsRecordStored(table, column, value)) moduleState->recordNotFound = true;
}

void addPostRecordClick() {
    const std::string name = configName(settingsForm());
    if (name.empty()) return;
    lookUpName(name);
    // Add goes on only when the name has no row; an existing name is refused.
    if (moduleState->recordNotFound) {
        if (axisLettersAccepted(settingsForm())) {
            bool failed = false;
            // failed is set after the transaction, and the sheets are written only when it stays
            // false.
            psd::addPostSetting(failed);
            if (!failed) writePostSettingsToSheet();
        }
    } else {
        wb::refuse({kNameExists, kRenamePlease});
    }
    // Reached on every path of the handler, the refusal included.
    moduleState->recordNotFound = false;
}

void loadPostRecordClick() {
    const std::string name = configName(settingsForm());
    if (!name.empty()) {
        lookUpName(name);
        // shown starts true, so a missing name, refused without any read, still lets the sheets be
        // written.
        bool shown = true;
        if (moduleState->recordNotFound)
            wb::refuse({kNameMissing, kPickFromList});
        else
            shown = psd::showPostSetting();
        moduleState->recordNotFound = false;
        // A stored setting that does not read has been refused: the form and the sheets stay.
        if (!shown) return;
    }
    // Also reached with an empty name: the form's controls go onto the sheets exactly as they
    // stand.
    writePostSettingsToSheet();
}

void deletePostRecordClick() {
    const std::string name = configName(settingsForm());
    if (name.empty()) return;
    lookUpName(name);
    if (moduleState->recordNotFound) {
        // With no row to delete, the user may clear the inputs instead, which touches no database
        // row.
        if (askYesNo(wb::lines({kNameMissing, kClearInputsOnly}))) {
            wb::msgBox(kClearingInputsOnly);
            psd::clearPostSettingForm();
        } else {
            wb::msgBox(kInterrupted);
        }
    } else if (askYesNo(aboutTheData(name, "本当に削除しても良いですか？"))) {
        psd::deletePostSetting();
        // Runs whether or not the transaction committed. After a commit the delete has already
        // emptied the form, so the emptied values reach the sheets.
        writePostSettingsToSheet();
    } else {
        wb::msgBox(kInterrupted);
    }
    moduleState->recordNotFound = false;
}

void updatePostRecordClick() {
    const std::string name = configName(settingsForm());
    if (name.empty()) return;
    lookUpName(name);
    if (moduleState->recordNotFound) {
        wb::refuse({kNameMissing, kPickFromList});
    } else if (!axisLettersAccepted(settingsForm())) {
        // refused with its message; nothing asked, nothing stored
    } else if (askYesNo(aboutTheData(name, "本当に更新しても良いですか？"))) {
        bool failed = false;
        psd::updatePostSetting(failed);
        if (!failed) writePostSettingsToSheet();
    } else {
        wb::msgBox(kInterrupted);
    }
    moduleState->recordNotFound = false;
}

void writePostSettingsToSheet() {
    wb::Form f = settingsForm();
    auto value = [&f](std::string_view control) { return f.control(control).value(); };

    wb::Sheet program = wb::sheet(mp::kCodeName);
    // Each sheet is unprotected only around its own writes and protected again at once.
    program.unprotect();
    program.setRange(mp::kMachine, value(psd::kConfigList));
    program.protect();

    wb::Sheet post = wb::sheet(ps::kSheet);
    post.unprotect();
    post.setRange(ps::kHeadPercent, value(psd::kHeadPercentToggle));
    post.setRange(ps::kEndPercent, value(psd::kEndPercentToggle));
    post.setRange(ps::kFileNamePrefixO, value(psd::kFileNameOToggle));
    post.setRange(ps::kFileExtension, value(psd::kExtensionBox));
    post.setRange(ps::kControllerTypeCells, value(psd::kControllerBox));
    // Cell names in axis order, paired by index with kAxisLetterBoxes and kAxisSignBoxes.
    const char* letterCells[4] = {ps::kAxisLetter1, ps::kAxisLetter2, ps::kAxisLetter3, ps::kAxisLetter4};
    const char* signCells[4] = {ps::kAxisSign1, ps::kAxisSign2, ps::kAxisSign3, ps::kAxisSign4};
    for (size_t i = 0; i < 4; ++i) post.setRange(letterCells[i], value(psd::kAxisLetterBoxes[i]));
    for (size_t i = 0; i < 4; ++i) post.setRange(signCells[i], value(psd::kAxisSignBoxes[i]));
    // The check box's value goes in as it is, while copyStoredSetting writes the stored item's
    // text.
    post.setRange(ps::kIsDiameter, value(psd::kDiameterCheckBox));
    for (size_t i = 0; i < std::size(psd::kSubProgramBoxes); ++i)
        post.setRange(ps::kSubProgramCells[i], value(psd::kSubProgramBoxes[i]));
    for (int32_t n = 0; n < psd::kMacroItemCount; ++n) {
        if (n == ps::kMacroNotWritten) continue;  // TextBox_V10 never reaches the sheet
        // Macro n goes to row kMacroFirstRow + n of kMacroColumn; for example, n = 3 lands three
        // rows below the first.
        post.setCell(ps::kMacroFirstRow + n, ps::kMacroColumn, value(psd::kMacroBoxPrefix + std::to_string(n)));
    }
    post.protect();
}

}  // namespace zel::db::NcOutputSettingsForm
