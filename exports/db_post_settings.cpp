// Entries of PostSettingsDatabase and of the form NcOutputSettingsForm, with the form's events.
#include "db/nc_output_settings_form.hpp"
#include "db/post_settings_database.hpp"
#include "exports/entry.hpp"

namespace psd = zel::db::PostSettingsDatabase;
namespace form = zel::db::NcOutputSettingsForm;

// These procedures take no argument; errors are told.
ZEL_PROCEDURE(PostSettingsDatabase, listPostSettings, "") { psd::listPostSettings(); }
ZEL_PROCEDURE(PostSettingsDatabase, showPostSetting, "") { psd::showPostSetting(); }
// The caller's flag is passed by value here: the entry has nowhere to return it.
ZEL_PROCEDURE(PostSettingsDatabase, addPostSetting, "failed") {
    // a.boolean applies the host language's conversion to Boolean.
    bool failed = a.boolean(0);
    psd::addPostSetting(failed);
}
ZEL_PROCEDURE(PostSettingsDatabase, updatePostSetting, "failed") {
    bool failed = a.boolean(0);
    psd::updatePostSetting(failed);
}
ZEL_PROCEDURE(PostSettingsDatabase, writePostSettingFields, "") { psd::writePostSettingFields(); }
ZEL_PROCEDURE(PostSettingsDatabase, deletePostSetting, "") { psd::deletePostSetting(); }
ZEL_PROCEDURE(PostSettingsDatabase, clearPostSettingForm, "") { psd::clearPostSettingForm(); }
// The post name is copied into an owned string before the call.
ZEL_PROCEDURE(PostSettingsDatabase, copyPostSettingToSheet, "postName") { psd::copyPostSettingToSheet(a.text(0)); }

// Bound to the form's Initialize with no control and no argument.
ZEL_FORM_PROCEDURE(NcOutputSettingsForm, initNcOutputSettingsForm, "") { form::initNcOutputSettingsForm(); }
ZEL_EVENT(NcOutputSettingsForm, initNcOutputSettingsForm, "NcOutputSettingsForm", "", "Initialize", nullptr);

// The toggle number comes from the event's argument. Each of the three bindings passes its own
// text "1", "2" or "3", so one entry serves all three buttons.
ZEL_FORM_PROCEDURE(NcOutputSettingsForm, toggleButtonClick, "toggle") { form::toggleButtonClick(a.int16(0)); }
ZEL_EVENT(NcOutputSettingsForm, toggleButtonClick, "NcOutputSettingsForm", "ToggleButton1", "Click", "1");
ZEL_EVENT(NcOutputSettingsForm, toggleButtonClick, "NcOutputSettingsForm", "ToggleButton2", "Click", "2");
ZEL_EVENT(NcOutputSettingsForm, toggleButtonClick, "NcOutputSettingsForm", "ToggleButton3", "Click", "3");

ZEL_FORM_PROCEDURE(NcOutputSettingsForm, addPostRecordClick, "") { form::addPostRecordClick(); }
// Each command button's Click has its own entry. Each entry is a form procedure, so it ends with
// error 424 while the form is closed.
ZEL_EVENT(NcOutputSettingsForm, addPostRecordClick, "NcOutputSettingsForm", "CommandButton_add", "Click", nullptr);
ZEL_FORM_PROCEDURE(NcOutputSettingsForm, loadPostRecordClick, "") { form::loadPostRecordClick(); }
ZEL_EVENT(NcOutputSettingsForm, loadPostRecordClick, "NcOutputSettingsForm", "CommandButton_load", "Click", nullptr);
ZEL_FORM_PROCEDURE(NcOutputSettingsForm, deletePostRecordClick, "") { form::deletePostRecordClick(); }
ZEL_EVENT(NcOutputSettingsForm, deletePostRecordClick, "NcOutputSettingsForm", "CommandButton_delete", "Click",
          nullptr);
ZEL_FORM_PROCEDURE(NcOutputSettingsForm, updatePostRecordClick, "") { form::updatePostRecordClick(); }
ZEL_EVENT(NcOutputSettingsForm, updatePostRecordClick, "NcOutputSettingsForm", "CommandButton_update", "Click",
          nullptr);

// This is a plain procedure with the same three text arguments as EndMillForm's lookUpRecord. It
// runs without the open-form check.
ZEL_PROCEDURE(NcOutputSettingsForm, lookUpRecord, "table, column, value") {
    form::lookUpRecord(a.text(0), a.text(1), a.text(2));
}
// Writes the form's settings to the sheet. It takes no argument and tells any error.
ZEL_PROCEDURE(NcOutputSettingsForm, writePostSettingsToSheet, "") { form::writePostSettingsToSheet(); }
