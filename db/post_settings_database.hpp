// PostSettingsDatabase: the post-processor settings of the settings database (table
// POST_PROGRAM_ZEL, one row per setting, found by its POST_NAME) and every operation on them.
// The operations take their input from, and put their result into, the named controls of the
// default instance of NcOutputSettingsForm; copyPostSettingToSheet copies a stored row onto the
// settings block of wsPostSettings that the NC generator reads.
//
// Encodings of a row:
// - the three yes/no columns hold the toggles' values (PHeadPercent, PEndPercent, outputfileO); a row
//   whose column holds anything else does not read (flagReason);
// - coordSet: nine items joined by "," — the letters of axes 1 to 4, their signs "＋" / "－",
//   then "True" or "False" for diameter programming;
// - Macro_V: 31 macro variable names joined by ","; item 10 is always empty;
// - every other column the text of its control, as it stands.
// No item is quoted or escaped: an item holding a "," shifts the items after it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant.hpp"

namespace zel::db::PostSettingsDatabase {

inline constexpr std::string_view kFormName = "NcOutputSettingsForm";

// Controls of NcOutputSettingsForm.
inline constexpr const char* kConfigList = "ComboBox_ConfigList";
inline constexpr const char* kHeadPercentToggle = "ToggleButton1";
inline constexpr const char* kEndPercentToggle = "ToggleButton2";
inline constexpr const char* kFileNameOToggle = "ToggleButton3";
inline constexpr const char* kExtensionBox = "ComboBox_ext";
inline constexpr const char* kControllerBox = "ComboBox_NC";
inline constexpr const char* kAxisLetterBoxes[4] = {"ComboBox_ax1", "ComboBox_ax2", "ComboBox_ax3", "ComboBox_ax4"};
inline constexpr const char* kAxisSignBoxes[4] = {"ComboBox_ax1s", "ComboBox_ax2s", "ComboBox_ax3s", "ComboBox_ax4s"};
inline constexpr const char* kDiameterCheckBox = "CheckBox_isDia";
// The six sub-program O-numbers in the order of their columns: program start, pre-calculation,
// processing start, per-tooth sequence, processing end, program end.
inline constexpr const char* kSubProgramBoxes[6] = {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC",
                                                    "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"};
inline constexpr const char* kSubProgramColumns[6] = {"BEGINING_OF_PROGRAM",    "PRECALCULATION",
                                                      "BEGINING_OF_PROCESSING", "TOOTH_PROCESS_SEQUENCE_DECISION",
                                                      "END_OF_PROCESSING",      "END_OF_PROGRAM"};
// Macro variable name n is the text box "TextBox_V" + n.
inline constexpr const char* kMacroBoxPrefix = "TextBox_V";
inline constexpr int32_t kMacroItemCount = 31;
inline constexpr int32_t kEmptyMacroItem = 10;

// Run-time error 94: a Null (an empty database field) where a text is split.
inline constexpr int32_t kErrInvalidUseOfNull = 94;

inline constexpr size_t kAxisCount = 4;
// The items of coordSet: four letters, four signs, the diameter flag.
inline constexpr size_t kCoordSetItemCount = 2 * kAxisCount + 1;
// The diameter flag's two texts, the check box's value as text.
inline constexpr std::string_view kFlagTrue = "True";
inline constexpr std::string_view kFlagFalse = "False";

// The three yes/no columns of a row in their stored order, with what each switches on.
struct FlagColumn {
    std::string_view column, meaning;
};
inline constexpr FlagColumn kFlagColumns[] = {{"PHeadPercent", "プログラム先頭の「%」"},
                                              {"PEndPercent", "プログラム末尾の「%」"},
                                              {"outputfileO", "ファイル名の「O」"}};
// Why a yes/no column's stored value is no setting ("" for a yes or a no): a Null, or anything
// another program stored there in place of a yes/no value (a text, a fraction), shown as it stands.
std::string flagReason(const FlagColumn& flag, const core::Variant& stored);

// A stored setting read whole: every column that the form and the settings block take, checked
// before any of it reaches a control or a cell.
struct StoredSetting {
    std::array<core::Variant, 6> subPrograms;  // in the order of kSubProgramColumns
    core::Variant headPercent, endPercent, fileNameO;
    core::Variant extension, controller;
    std::array<std::string, kAxisCount> axisLetters;
    std::array<std::string, kAxisCount> axisSigns;
    bool isDiameter = false;
    std::string diameterItem;  // "True" or "False", as stored
    std::array<std::string, kMacroItemCount> macroNames;
};

// The two lists of a stored row, coordSet and Macro_V, read into `setting`. The reason they do not
// read, in the messages' words ("" when they do): a Null list, fewer items than the setting has
// (coordSet 9, Macro_V 31), or a diameter flag other than "True" / "False". Items beyond those
// are not read (an item holding "," shifts the later ones; the flag then rarely reads).
std::string readSettingLists(const core::Variant& coordSet, const core::Variant& macroNames, StoredSetting& setting);

// Refills the list of ComboBox_ConfigList with every stored name (in the database's order); the
// box's text stays.
void listPostSettings();
// Loads the row named by the text of ComboBox_ConfigList into the controls. A name without a row
// shows "加工設備が空欄かデータベースにデータがありません。" and changes no control. A row that
// does not read whole (its lists, readSettingLists, or a yes/no column, flagReason) changes no
// control either: a critical message names the
// setting, the reason and the stop line, and the result is false (true otherwise).
bool showPostSetting();
// Store a new row / rewrite the row of the name with the form's values, in one transaction.
// `failed` becomes False after the commit and the message, True when the database error handler
// ran; a failing open leaves it as it was and raises.
void addPostSetting(bool& failed);
void updatePostSetting(bool& failed);
// The two UPDATE statements of the add and the update, on the open connection inside its
// caller's transaction.
void writePostSettingFields();
// Deletes every row of the name, then relists and empties the form.
void deletePostSetting();
// Empties the form's texts (not TextBox_TPROSD, the toggles or the check box).
void clearPostSettingForm();
// Copies the row named postName onto the settings block of wsPostSettings. A name without a row
// shows "出力設備が空欄かデータベースにデータがありません。" and writes nothing; the result is "" then
// and after a copy. A row that does not read whole writes nothing and shows nothing: the result is
// why, in the messages' words (the setting named, then the reason), for the caller to tell.
std::string copyStoredSetting(std::string_view postName);
// copyStoredSetting, with a row that does not read refused in a critical message: the reason,
// then the stop line.
void copyPostSettingToSheet(std::string_view postName);

// The items of a stored list text, split at every "," with empty items kept ("" has none).
// A Null field is run-time error 94.
std::vector<std::string> splitItems(const core::Variant& field);
// Item n of a split list; run-time error 9 when the list is shorter.
const std::string& item(const std::vector<std::string>& items, size_t n);

}  // namespace zel::db::PostSettingsDatabase
