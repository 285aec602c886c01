/*
 * Handles the end-mill form's buttons and filter events, and writes the chosen end mill into a
 * process sheet. The four record buttons share recordButton. It calls lookUpRecord, which sets
 * recordNotFound in per-instance state, passes the flag to the button's own step, then clears it.
 * formState ties that state to the form instance the host holds. FillingGuard sets the filling
 * flag, so filter changes during a fill run no filter. applyEndMillToSheet finds the active sheet
 * in kToolSheets and copies control values into one tool column.
 */
#include "db/end_mill_form.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/convert.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "db/db_tables.hpp"
#include "db/end_mill_database.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/make_program.hpp"
#include "zelcore/documents.hpp"

namespace zel::db::EndMillForm {

namespace cn = DatabaseConnection;
namespace em = EndMillDatabase;

namespace {

// One state object for the whole module; formState decides which form instance it describes.
core::ModuleState<EndMillFormState> moduleState("EndMillForm");

wb::Form form() { return wb::form(em::kFormName); }
std::string textOf(std::string_view control) { return core::toText(form().control(control).value()); }

constexpr const char* kNotStored = "データベースに、この「名称・型式」 は存在しません。";
constexpr const char* kPickFromList = "リストから選択して下さい。";
using core::kInterrupted;
constexpr const char* kQuestionTitle = "確認";

// True only for a Yes answer.
bool ask(const std::string& question) {
    return wb::msgBox(question, host::kYesNo | host::kQuestion, kQuestionTitle) == host::kAnswerYes;
}

// Two lines: the first names the model, the second asks the question with the action word.
std::string confirmation(const std::string& model, const char* action) {
    return wb::lines(
        {"データベース内の 「" + model + "」 のデータを", std::string("本当に") + action + "しても良いですか？"});
}

// The frame of the four record buttons: nothing for an empty model; otherwise the look-up, the
// button's own step, and the flag cleared again.
template <class Step>
void recordButton(Step step) {
    const core::Variant value = form().control("ComboBox1").value();
    // An empty ComboBox1 ends the click with no look-up and no message.
    if (core::toText(value).empty()) return;
    const std::string model = core::toText(value);
    // If the look-up raises, the step does not run and the flag is not cleared.
    lookUpRecord(kEndMillTable, "model", model);
    step(moduleState->recordNotFound, model);
    // Cleared after every step, so each click starts from false.
    moduleState->recordNotFound = false;
}

// ---- the tool columns of the process sheets ----

constexpr int64_t kToolNumberRow = 6;
// Zero marks an absent column, and the column search stops at it.
constexpr int64_t kNoColumn = 0;

struct ToolRow {
    int64_t row;
    std::string_view control;
};

struct ToolSheet {
    std::string_view codeName;
    std::array<int64_t, 3> columns;  // searched by tool number, left to right (kNoColumn: none)
    bool searchToolNumber;           // false: always the first column, events untouched
    std::array<ToolRow, 10> rows;    // row 0: unused
};

// Column numbers of C, D and E.
constexpr int64_t kC = 3, kD = 4, kE = 5;

// Example: on ChamferX, TextBox1 to TextBox6 go to rows 31 to 36. On ChamferZ only four text boxes
// are used, rows 32 to 35, and the two {0, ""} entries end the copy.
constexpr ToolSheet kToolSheets[] = {
    {kDocumentCodeNames[ZEL_DOC_wsChamferX],
     {kC, kD, kNoColumn},
     true,
     {{{7, "ComboBox2"},
       {8, "ComboBox1"},
       {9, "TextBox7"},
       {10, "TextBox8"},
       {31, "TextBox1"},
       {32, "TextBox2"},
       {33, "TextBox3"},
       {34, "TextBox4"},
       {35, "TextBox5"},
       {36, "TextBox6"}}}},
    // Only the first four tool dimensions on the axial-approach sheet.
    {kDocumentCodeNames[ZEL_DOC_wsChamferZ],
     {kC, kD, kE},
     true,
     {{{7, "ComboBox2"},
       {8, "ComboBox1"},
       {9, "TextBox7"},
       {10, "TextBox8"},
       {32, "TextBox1"},
       {33, "TextBox2"},
       {34, "TextBox3"},
       {35, "TextBox4"},
       {0, ""},
       {0, ""}}}},
    {kDocumentCodeNames[ZEL_DOC_wsChamferB],
     {kC, kD, kNoColumn},
     true,
     {{{7, "ComboBox2"},
       {8, "ComboBox1"},
       {9, "TextBox7"},
       {10, "TextBox8"},
       {25, "TextBox1"},
       {26, "TextBox2"},
       {27, "TextBox3"},
       {28, "TextBox4"},
       {29, "TextBox5"},
       {30, "TextBox6"}}}},
    {kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration],
     {kC, kNoColumn, kNoColumn},
     false,
     {{{5, "ComboBox2"},
       {6, "ComboBox1"},
       {7, "TextBox7"},
       {8, "TextBox8"},
       {24, "TextBox1"},
       {25, "TextBox2"},
       {26, "TextBox3"},
       {27, "TextBox4"},
       {28, "TextBox5"},
       {29, "TextBox6"}}}},
};

}  // namespace

EndMillFormState& formState() {
    auto& st = *moduleState;
    // The host's form object identifies the instance. When it differs from the stored one, every
    // flag returns to false under the new instance.
    const void* instance = form().raw();
    if (st.instance != instance) st = EndMillFormState{instance};
    return st;
}

void initializeFormState() {
    auto& st = *moduleState;
    st = EndMillFormState{};
    // The new instance is the one the host now holds; the fill of an instance closed meanwhile
    // ends with its own guard.
    st.instance = form().raw();
}

// The previous value is read through formState, so a changed instance is reset before the flag is
// set. The destructor restores the previous value, so a nested guard leaves the outer one's flag
// set.
FillingGuard::FillingGuard() : previous_(formState().filling) { moduleState->filling = true; }
FillingGuard::~FillingGuard() { moduleState->filling = previous_; }

void lookUpRecord(std::string_view table, std::string_view column, std::string_view value) {
    // The look-up runs first, then formState makes sure the flag lands on the current instance's
    // state. A stored value leaves the flag as it was.
    const bool missing = !cn::settingsRecordStored(table, column, value);
    formState();
    if (missing) moduleState->recordNotFound = true;
}

void loadEndMillClick() {
    // Only a stored model is loaded.
    recordButton([](bool notStored, const std::string&) {
        if (notStored)
            wb::refuse({kNotStored, kPickFromList});
        else
            em::showEndMill();
    });
}

void addEndMillClick() {
    // Only a model not yet stored is added.
    recordButton([](bool notStored, const std::string&) {
        if (notStored)
            em::addEndMill();
        else
            wb::refuse({"データベースに、この「名称・型式」 が存在します。", "名称を変更して下さい。"});
    });
}

void updateEndMillClick() {
    recordButton([](bool notStored, const std::string& model) {
        if (notStored) {
            wb::refuse({kNotStored, kPickFromList});
        } else if (ask(confirmation(model, "更新"))) {
            em::updateEndMill();
        } else {
            wb::msgBox(kInterrupted);
        }
    });
}

void deleteEndMillClick() {
    recordButton([](bool notStored, const std::string& model) {
        if (notStored) {
            // For a model that is not stored, the user can choose to empty the inputs without
            // touching the database.
            if (ask(wb::lines({kNotStored, "入力値のみ消去しますか？"}))) {
                wb::msgBox("入力値のみ消去を行います。");
                em::clearEndMillInputs();
            } else {
                wb::msgBox(kInterrupted);
            }
        } else if (ask(confirmation(model, "削除"))) {
            em::deleteEndMill();
        } else {
            wb::msgBox(kInterrupted);
        }
    });
}

void endMillFilterChange() {
    // While a FillingGuard is alive, a filter change runs no filter.
    if (formState().filling) return;
    em::filterEndMills();
}

void applyEndMillToSheet() {
    wb::Sheet sheet = wb::activeSheet();
    const std::string codeName = sheet.codeName();
    const ToolSheet* target = nullptr;
    for (const ToolSheet& t : kToolSheets)
        if (codeName == t.codeName) {
            target = &t;
            break;
        }
    // A sheet not listed in kToolSheets gets nothing.
    if (!target) return;

    int64_t column = target->columns[0];
    // Example: on ChamferX, a tool number equal to the text of D6 selects column 4. The semitop
    // sheet always uses column C.
    if (target->searchToolNumber) {
        const std::string toolNumber = textOf("ComboBox18");
        column = kNoColumn;
        for (int64_t c : target->columns) {
            if (c == kNoColumn) break;
            // A number in the cell is compared by its text, the form the list took it in.
            if (sheet.text(kToolNumberRow, c) == toolNumber) {
                column = c;
                break;
            }
        }
        // Events are switched off once a search has run, before the match is checked. With no
        // match, nothing is written.
        wb::setEnableEvents(false);
        if (column == kNoColumn) return;
    }
    // The sheet's change handler does not see these writes: the process that reads the column's
    // cutter cells is left uncalculated here.
    int64_t lastRow = 0;
    // lastRow is the last non-zero row: 36 on ChamferX, 35 on ChamferZ and 29 on the semitop
    // sheet.
    for (const ToolRow& r : target->rows)
        if (r.row != 0) lastRow = r.row;
    // Marks that read the block, from the first row down to lastRow in the chosen column, are
    // cleared before it is written. On ChamferX that block is rows 7 to 36.
    layout::make_program::clearMarksReading(codeName, wb::cellRange(target->rows.front().row, column, lastRow, column));
    for (const ToolRow& r : target->rows) {
        // A zero row ends the copy.
        if (r.row == 0) break;
        sheet.setCell(r.row, column, form().control(r.control).value());
    }
}

}  // namespace zel::db::EndMillForm
