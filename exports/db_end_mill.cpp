// Entries of the modules EndMillDatabase, EndMillForm (with the form's events) and FileChoice.
#include "db/end_mill_database.hpp"
#include "db/end_mill_form.hpp"
#include "db/file_choice.hpp"
#include "exports/entry.hpp"

namespace em = zel::db::EndMillDatabase;
namespace emf = zel::db::EndMillForm;
namespace fc = zel::db::FileChoice;

// None of these take arguments. As procedures, they tell any run-time error through the frame.
ZEL_PROCEDURE(EndMillDatabase, loadEndMillLists, "") { em::loadEndMillLists(); }
ZEL_PROCEDURE(EndMillDatabase, filterEndMills, "") { em::filterEndMills(); }
ZEL_PROCEDURE(EndMillDatabase, showEndMill, "") { em::showEndMill(); }
ZEL_PROCEDURE(EndMillDatabase, addEndMill, "") { em::addEndMill(); }
ZEL_PROCEDURE(EndMillDatabase, updateEndMill, "") { em::updateEndMill(); }
ZEL_PROCEDURE(EndMillDatabase, deleteEndMill, "") { em::deleteEndMill(); }
ZEL_PROCEDURE(EndMillDatabase, writeEndMillFields, "") { em::writeEndMillFields(); }
ZEL_PROCEDURE(EndMillDatabase, clearEndMillInputs, "") { em::clearEndMillInputs(); }

// This is a plain procedure, not a form procedure, so it runs whether or not the form is open.
ZEL_PROCEDURE(EndMillForm, lookUpRecord, "table, column, value") { emf::lookUpRecord(a.text(0), a.text(1), a.text(2)); }
ZEL_PROCEDURE(EndMillForm, applyEndMillToSheet, "") { emf::applyEndMillToSheet(); }

// The form's variables start afresh with each new instance.
ZEL_FORM_PROCEDURE(EndMillForm, formInitialize, "") { emf::initializeFormState(); }
// The form's Initialize event has no control, hence the empty control name. It also passes no
// argument.
ZEL_EVENT(EndMillForm, formInitialize, "EndMillForm", "", "Initialize", nullptr);

ZEL_FORM_PROCEDURE(EndMillForm, loadEndMillClick, "") { emf::loadEndMillClick(); }
// Each button's Click is bound to its own form procedure. Each one first requires the form to be
// open.
ZEL_EVENT(EndMillForm, loadEndMillClick, "EndMillForm", "CommandButton_load", "Click", nullptr);
ZEL_FORM_PROCEDURE(EndMillForm, addEndMillClick, "") { emf::addEndMillClick(); }
ZEL_EVENT(EndMillForm, addEndMillClick, "EndMillForm", "CommandButton_add", "Click", nullptr);
ZEL_FORM_PROCEDURE(EndMillForm, updateEndMillClick, "") { emf::updateEndMillClick(); }
ZEL_EVENT(EndMillForm, updateEndMillClick, "EndMillForm", "CommandButton_update", "Click", nullptr);
ZEL_FORM_PROCEDURE(EndMillForm, deleteEndMillClick, "") { emf::deleteEndMillClick(); }
ZEL_EVENT(EndMillForm, deleteEndMillClick, "EndMillForm", "CommandButton_delete", "Click", nullptr);
// This calls the same function as the applyEndMillToSheet entry. The form procedure adds the
// open-form check, which makes run-time error 424 possible.
ZEL_FORM_PROCEDURE(EndMillForm, applyEndMillClick, "") { emf::applyEndMillToSheet(); }
ZEL_EVENT(EndMillForm, applyEndMillClick, "EndMillForm", "CommandButton_apply", "Click", nullptr);

// One entry handles the Change event of four combo boxes. ZEL_EVENT names its registrar after the
// line, so the same member can be bound repeatedly.
ZEL_FORM_PROCEDURE(EndMillForm, endMillFilterChange, "") { emf::endMillFilterChange(); }
ZEL_EVENT(EndMillForm, endMillFilterChange, "EndMillForm", "ComboBox4", "Change", nullptr);
ZEL_EVENT(EndMillForm, endMillFilterChange, "EndMillForm", "ComboBox5", "Change", nullptr);
ZEL_EVENT(EndMillForm, endMillFilterChange, "EndMillForm", "ComboBox6", "Change", nullptr);
ZEL_EVENT(EndMillForm, endMillFilterChange, "EndMillForm", "ComboBox7", "Change", nullptr);

// Row and column are converted to 16-bit integers as the host language converts them.
ZEL_PROCEDURE(FileChoice, pickDbFile, "row, column") { fc::pickDbFile(a.int16(0), a.int16(1)); }
ZEL_PROCEDURE(FileChoice, chooseWorkFolder, "") { fc::chooseWorkFolder(); }
