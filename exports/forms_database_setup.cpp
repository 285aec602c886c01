// Entries of the form DatabaseSetupForm: its five buttons' click handlers (the buttons
// CommandButton1 to CommandButton5 of the form, in the order below).
#include "exports/entry.hpp"
#include "forms/database_setup_form.hpp"

namespace dsf = zel::forms::DatabaseSetupForm;

// Each of the five buttons has its own argument-free procedure. The binding of CommandButton1 to
// CommandButton5 comes only from the control names in these ZEL_EVENT lines.
ZEL_FORM_PROCEDURE(DatabaseSetupForm, createPostTableClick, "") { dsf::createPostTableClick(); }
ZEL_EVENT(DatabaseSetupForm, createPostTableClick, "DatabaseSetupForm", "CommandButton1", "Click", nullptr);
ZEL_FORM_PROCEDURE(DatabaseSetupForm, createJobTableClick, "") { dsf::createJobTableClick(); }
ZEL_EVENT(DatabaseSetupForm, createJobTableClick, "DatabaseSetupForm", "CommandButton2", "Click", nullptr);
// The three master-post buttons, CommandButton3 to CommandButton5, each call a separate dsf
// function. Adding a fourth kind means a new procedure and a new event line.
ZEL_FORM_PROCEDURE(DatabaseSetupForm, addMasterPostFiveAxisLatheClick, "") { dsf::addMasterPostFiveAxisLatheClick(); }
ZEL_EVENT(DatabaseSetupForm, addMasterPostFiveAxisLatheClick, "DatabaseSetupForm", "CommandButton3", "Click", nullptr);
ZEL_FORM_PROCEDURE(DatabaseSetupForm, addMasterPostLatheNoYClick, "") { dsf::addMasterPostLatheNoYClick(); }
ZEL_EVENT(DatabaseSetupForm, addMasterPostLatheNoYClick, "DatabaseSetupForm", "CommandButton4", "Click", nullptr);
ZEL_FORM_PROCEDURE(DatabaseSetupForm, addMasterPostMillTurnClick, "") { dsf::addMasterPostMillTurnClick(); }
ZEL_EVENT(DatabaseSetupForm, addMasterPostMillTurnClick, "DatabaseSetupForm", "CommandButton5", "Click", nullptr);
