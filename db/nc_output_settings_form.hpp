// NcOutputSettingsForm ("NCプログラム出力設定"): the form where the user keeps the post-processor
// settings of the settings database and puts one of them into force. Its four buttons look the
// name up first, refuse what does not fit, ask before an update or a delete, then call
// PostSettingsDatabase; after an add, a load, an update or a delete the form writes the setting it
// shows onto the settings block of wsPostSettings and its name into J15 of wsMakeProgram. The add
// and the update refuse axis letters that no program can use (nc/axis_letters.hpp) with a message
// naming the box, before anything is asked or stored.
//
// The form-level variable recordNotFound belongs to the instance: False when an instance is
// created (its initialisation clears it), set by lookUpRecord for a name without a row, cleared by
// each button at its end. A button that ends early on an error leaves it set, and the next button
// then takes its own name as not stored.
#pragma once

#include <string_view>

namespace zel::db::NcOutputSettingsForm {

struct NcOutputSettingsFormState {
    bool recordNotFound = false;
};
NcOutputSettingsFormState& state();

// The instance's initialisation: the name from J15, the extension and controller lists from the
// sheet "DB連携保存" (columns F and H from row 5), the axis and sign lists, the name list, the
// setting named in J15 (one that does not read is refused and leaves the controls empty), page 0.
void initNcOutputSettingsForm();
// Caption "ON" or "OFF" by the toggle's value (toggle 1 to 3).
void toggleButtonClick(int toggle);
void addPostRecordClick();
// A stored name whose setting does not read is refused by showPostSetting: nothing is written
// onto the sheets then (every other case writes the form onto them).
void loadPostRecordClick();
void deletePostRecordClick();
void updatePostRecordClick();

// recordNotFound := True when no row of `table` has `value` in `column` (the table and column
// must be a known pair: run-time error 5 otherwise); never sets it to False.
void lookUpRecord(std::string_view table, std::string_view column, std::string_view value);
// The form's controls onto J15 of wsMakeProgram and the settings block of wsPostSettings.
void writePostSettingsToSheet();

// The sheet, by its tab name, whose columns F and H list the file extensions and controllers.
inline constexpr std::string_view kListsSheetTab = "DB連携保存";

}  // namespace zel::db::NcOutputSettingsForm
