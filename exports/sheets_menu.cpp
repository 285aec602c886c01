// Entries of the menu sheet's module (wsMenu): the Click of the four process switches, the three
// views, the seventeen go-tos and the buttons of the saved jobs, the database files and the two
// settings forms. Every entry but the switches' Click is bound to a button of the menu.
#include "exports/entry.hpp"
#include "sheets/menu_sheet.hpp"

namespace menu = zel::sheets::wsMenu;
using menu::GoTo;

// The four check boxes share one entry. The last ZEL_EVENT argument, the text "1" to "4", is the
// value given as switchNumber, which int16 reads as the first argument. For example, clicking
// CheckBox3 runs onProcessCheckBoxClick with switchNumber 3.
ZEL_PROCEDURE(wsMenu, onProcessCheckBoxClick, "switchNumber") { menu::onProcessCheckBoxClick(a.int16(0)); }
ZEL_EVENT(wsMenu, onProcessCheckBoxClick, "wsMenu", "CheckBox1", "Click", "1");
ZEL_EVENT(wsMenu, onProcessCheckBoxClick, "wsMenu", "CheckBox2", "Click", "2");
ZEL_EVENT(wsMenu, onProcessCheckBoxClick, "wsMenu", "CheckBox3", "Click", "3");
ZEL_EVENT(wsMenu, onProcessCheckBoxClick, "wsMenu", "CheckBox4", "Click", "4");

// Five view entries, each its own wsMenu function with no arguments; none of these entries calls
// another.
ZEL_PROCEDURE(wsMenu, hideWorkSheets, "") { menu::hideWorkSheets(); }
ZEL_PROCEDURE(wsMenu, showAllSheets, "") { menu::showAllSheets(); }
ZEL_PROCEDURE(wsMenu, showStandardSheets, "") { menu::showStandardSheets(); }
ZEL_PROCEDURE(wsMenu, restoreStandardView, "") { menu::restoreStandardView(); }
ZEL_PROCEDURE(wsMenu, showMenuOnly, "") { menu::showMenuOnly(); }

// All seventeen go-to entries call the one function menu::goTo with a GoTo value, so the target is
// chosen by that value rather than by a separate function. A new destination needs a GoTo value,
// an entry and a binding.
ZEL_PROCEDURE(wsMenu, goToChamferZ, "") { menu::goTo(GoTo::ChamferZ); }
ZEL_PROCEDURE(wsMenu, goToChamferX, "") { menu::goTo(GoTo::ChamferX); }
ZEL_PROCEDURE(wsMenu, goToChamferB, "") { menu::goTo(GoTo::ChamferB); }
ZEL_PROCEDURE(wsMenu, goToSemitopGeneration, "") { menu::goTo(GoTo::SemitopGeneration); }
ZEL_PROCEDURE(wsMenu, goToSavedDataList, "") { menu::goTo(GoTo::SavedDataList); }
ZEL_PROCEDURE(wsMenu, goToHobGeneration, "") { menu::goTo(GoTo::HobGeneration); }
ZEL_PROCEDURE(wsMenu, goToMakeProgram, "") { menu::goTo(GoTo::MakeProgram); }
ZEL_PROCEDURE(wsMenu, goToThicknessConversion, "") { menu::goTo(GoTo::ThicknessConversion); }
ZEL_PROCEDURE(wsMenu, goToHobProfileCheck, "") { menu::goTo(GoTo::HobProfileCheck); }
ZEL_PROCEDURE(wsMenu, goToGearDataConversion, "") { menu::goTo(GoTo::GearDataConversion); }
// These two pass GoTo values of their own, like every other go-to entry.
ZEL_PROCEDURE(wsMenu, goToAuxiliaryC, "") { menu::goTo(GoTo::AuxiliaryC); }
ZEL_PROCEDURE(wsMenu, goToAuxiliaryD, "") { menu::goTo(GoTo::AuxiliaryD); }
ZEL_PROCEDURE(wsMenu, goToChamferZCoordinates, "") { menu::goTo(GoTo::ChamferZCoordinates); }
ZEL_PROCEDURE(wsMenu, goToChamferXCoordinates, "") { menu::goTo(GoTo::ChamferXCoordinates); }
ZEL_PROCEDURE(wsMenu, goToChamferBCoordinates, "") { menu::goTo(GoTo::ChamferBCoordinates); }
ZEL_PROCEDURE(wsMenu, goToSemitopCoordinates, "") { menu::goTo(GoTo::SemitopCoordinates); }
ZEL_PROCEDURE(wsMenu, goToMainNcProgram, "") { menu::goTo(GoTo::MainNcProgram); }

// showSavedJobs is its own function, not a goTo call, even though GoTo::SavedDataList also exists.
ZEL_PROCEDURE(wsMenu, showSavedJobs, "") { menu::showSavedJobs(); }
// openNcOutputSettingsForm here and showNcOutputSettingsModeless in CalcButtons are different
// functions in different modules.
ZEL_PROCEDURE(wsMenu, openNcOutputSettingsForm, "") { menu::openNcOutputSettingsForm(); }
ZEL_PROCEDURE(wsMenu, pickSettingsDbFile, "") { menu::pickSettingsDbFile(); }
// pickSettingsDbFile and pickJobDbFile are separate entries, each with its own function and
// button.
ZEL_PROCEDURE(wsMenu, pickJobDbFile, "") { menu::pickJobDbFile(); }
ZEL_PROCEDURE(wsMenu, openDatabaseSetupForm, "") { menu::openDatabaseSetupForm(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsMenu, hideWorkSheets, "wsMenu", "CommandButton_hideWorkSheets", "Click", nullptr);
// Every binding from here on ends with nullptr, so these entries run with no argument, unlike the
// check boxes above.
ZEL_EVENT(wsMenu, showAllSheets, "wsMenu", "CommandButton_showAllSheets", "Click", nullptr);
ZEL_EVENT(wsMenu, showStandardSheets, "wsMenu", "CommandButton_showStandardSheets", "Click", nullptr);
ZEL_EVENT(wsMenu, restoreStandardView, "wsMenu", "CommandButton_restoreStandardView", "Click", nullptr);
ZEL_EVENT(wsMenu, showMenuOnly, "wsMenu", "CommandButton_showMenuOnly", "Click", nullptr);
// The go-to buttons map one to one onto the go-to entries. For example,
// CommandButton_goToMakeProgram runs goToMakeProgram, which calls goTo(GoTo::MakeProgram).
ZEL_EVENT(wsMenu, goToChamferZ, "wsMenu", "CommandButton_goToChamferZ", "Click", nullptr);
ZEL_EVENT(wsMenu, goToChamferX, "wsMenu", "CommandButton_goToChamferX", "Click", nullptr);
ZEL_EVENT(wsMenu, goToChamferB, "wsMenu", "CommandButton_goToChamferB", "Click", nullptr);
ZEL_EVENT(wsMenu, goToSemitopGeneration, "wsMenu", "CommandButton_goToSemitopGeneration", "Click", nullptr);
ZEL_EVENT(wsMenu, goToSavedDataList, "wsMenu", "CommandButton_goToSavedDataList", "Click", nullptr);
ZEL_EVENT(wsMenu, goToHobGeneration, "wsMenu", "CommandButton_goToHobGeneration", "Click", nullptr);
ZEL_EVENT(wsMenu, goToMakeProgram, "wsMenu", "CommandButton_goToMakeProgram", "Click", nullptr);
ZEL_EVENT(wsMenu, goToThicknessConversion, "wsMenu", "CommandButton_goToThicknessConversion", "Click", nullptr);
ZEL_EVENT(wsMenu, goToHobProfileCheck, "wsMenu", "CommandButton_goToHobProfileCheck", "Click", nullptr);
ZEL_EVENT(wsMenu, goToGearDataConversion, "wsMenu", "CommandButton_goToGearDataConversion", "Click", nullptr);
ZEL_EVENT(wsMenu, goToAuxiliaryC, "wsMenu", "CommandButton_goToAuxiliaryC", "Click", nullptr);
ZEL_EVENT(wsMenu, goToAuxiliaryD, "wsMenu", "CommandButton_goToAuxiliaryD", "Click", nullptr);
ZEL_EVENT(wsMenu, goToChamferZCoordinates, "wsMenu", "CommandButton_goToChamferZCoordinates", "Click", nullptr);
ZEL_EVENT(wsMenu, goToChamferXCoordinates, "wsMenu", "CommandButton_goToChamferXCoordinates", "Click", nullptr);
ZEL_EVENT(wsMenu, goToChamferBCoordinates, "wsMenu", "CommandButton_goToChamferBCoordinates", "Click", nullptr);
ZEL_EVENT(wsMenu, goToSemitopCoordinates, "wsMenu", "CommandButton_goToSemitopCoordinates", "Click", nullptr);
ZEL_EVENT(wsMenu, goToMainNcProgram, "wsMenu", "CommandButton_goToMainNcProgram", "Click", nullptr);
// The control names of the last five bindings follow the same pattern of CommandButton_ plus the
// entry's name.
ZEL_EVENT(wsMenu, showSavedJobs, "wsMenu", "CommandButton_showSavedJobs", "Click", nullptr);
ZEL_EVENT(wsMenu, openNcOutputSettingsForm, "wsMenu", "CommandButton_openNcOutputSettingsForm", "Click", nullptr);
ZEL_EVENT(wsMenu, pickSettingsDbFile, "wsMenu", "CommandButton_pickSettingsDbFile", "Click", nullptr);
ZEL_EVENT(wsMenu, pickJobDbFile, "wsMenu", "CommandButton_pickJobDbFile", "Click", nullptr);
// With this binding, each of the 27 argument-free entries has one button. An entry added without
// its own ZEL_EVENT line would have no button on the menu.
ZEL_EVENT(wsMenu, openDatabaseSetupForm, "wsMenu", "CommandButton_openDatabaseSetupForm", "Click", nullptr);
