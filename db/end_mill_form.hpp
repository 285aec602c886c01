// EndMillForm ("エンドミルのDB登録"): the user's window on the end mills of the settings
// database and the way to put one into the tool column of the active process sheet. Its record
// buttons look the model up first and refuse what does not fit; its four filter boxes refilter
// the model list; its apply button writes the end mill shown into the process sheet.
//
// Form-level variables live with the form's default instance: a new instance (after the form has
// closed) starts with both flags False.
#pragma once

#include <string_view>

namespace zel::db::EndMillForm {

struct EndMillFormState {
    const void* instance = nullptr;  // the default instance these variables belong to
    // Set by lookUpRecord when the model it looks up is not stored; cleared by the button.
    bool recordNotFound = false;
    // Set while loadEndMillLists fills the lists: a filter box changed by code then runs no
    // filter (the fill's connection and recordset stay its own).
    bool filling = false;
};

// The variables of the current default instance (created on first use).
EndMillFormState& formState();
// A new instance starts with fresh variables (its Initialize).
void initializeFormState();

// Keeps the form's filling flag set for the lifetime of the guard.
class FillingGuard {
public:
    FillingGuard();
    ~FillingGuard();
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

private:
    bool previous_;
};

// Looks `value` up in `column` of `table` (a known table and column, run-time error 5
// otherwise): recordNotFound becomes True when no row has it.
void lookUpRecord(std::string_view table, std::string_view column, std::string_view value);

void loadEndMillClick();
void addEndMillClick();
void updateEndMillClick();
void deleteEndMillClick();
// The Change of each filter box: filterEndMills, unless the lists are being filled.
void endMillFilterChange();
// Writes the end mill shown into the tool column of the active process sheet.
void applyEndMillToSheet();

}  // namespace zel::db::EndMillForm
