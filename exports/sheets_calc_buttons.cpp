// Entries of the module CalcButtons: one per sheet button (a side suffix where one procedure
// serves the buttons of both flanks), bound to the buttons of the process sheets.
#include "exports/entry.hpp"
#include "sheets/calc_buttons.hpp"

namespace cb = zel::sheets::CalcButtons;
using zel::layout::Side;

// No ZEL_EVENT in this file binds checkToolDataEntered, so no button here runs it.
ZEL_PROCEDURE(CalcButtons, checkToolDataEntered, "") { cb::checkToolDataEntered(); }

// Each ZEL_EVENT names the entry, the sheet, the control and the event, and ends with nullptr, so
// the Click passes no argument. The side therefore comes from the _L or _R entry, which fixes
// Side::Left or Side::Right itself.
ZEL_PROCEDURE(CalcButtons, calcChamferZ_L, "") { cb::calcChamferZ(Side::Left); }
ZEL_EVENT(CalcButtons, calcChamferZ_L, "wsChamferZ", "CommandButton_calcL", "Click", nullptr);
ZEL_PROCEDURE(CalcButtons, calcChamferZ_R, "") { cb::calcChamferZ(Side::Right); }
ZEL_EVENT(CalcButtons, calcChamferZ_R, "wsChamferZ", "CommandButton_calcR", "Click", nullptr);
// The root calculation is a single entry with no side, bound to its own button on wsChamferZ.
ZEL_PROCEDURE(CalcButtons, calcChamferZRoot, "") { cb::calcChamferZRoot(); }
ZEL_EVENT(CalcButtons, calcChamferZRoot, "wsChamferZ", "CommandButton_calcRoot", "Click", nullptr);

// wsChamferX and wsChamferB reuse the control names CommandButton_calcL and CommandButton_calcR
// from wsChamferZ. The sheet name in each binding is what keeps the three apart.
ZEL_PROCEDURE(CalcButtons, calcChamferX_L, "") { cb::calcChamferX(Side::Left); }
ZEL_EVENT(CalcButtons, calcChamferX_L, "wsChamferX", "CommandButton_calcL", "Click", nullptr);
ZEL_PROCEDURE(CalcButtons, calcChamferX_R, "") { cb::calcChamferX(Side::Right); }
ZEL_EVENT(CalcButtons, calcChamferX_R, "wsChamferX", "CommandButton_calcR", "Click", nullptr);

ZEL_PROCEDURE(CalcButtons, calcChamferB_L, "") { cb::calcChamferB(Side::Left); }
ZEL_EVENT(CalcButtons, calcChamferB_L, "wsChamferB", "CommandButton_calcL", "Click", nullptr);
ZEL_PROCEDURE(CalcButtons, calcChamferB_R, "") { cb::calcChamferB(Side::Right); }
ZEL_EVENT(CalcButtons, calcChamferB_R, "wsChamferB", "CommandButton_calcR", "Click", nullptr);

ZEL_PROCEDURE(CalcButtons, calcSemitopGeneration, "") { cb::calcSemitopGeneration(); }
ZEL_EVENT(CalcButtons, calcSemitopGeneration, "wsSemitopGeneration", "CommandButton_calc", "Click", nullptr);

// Both copy buttons sit only on wsChamferZ, and each passes a fixed side to the same
// copyFlankToRootSettings.
ZEL_PROCEDURE(CalcButtons, copyFlankToRootSettings_L, "") { cb::copyFlankToRootSettings(Side::Left); }
ZEL_EVENT(CalcButtons, copyFlankToRootSettings_L, "wsChamferZ", "CommandButton_copyRootL", "Click", nullptr);
ZEL_PROCEDURE(CalcButtons, copyFlankToRootSettings_R, "") { cb::copyFlankToRootSettings(Side::Right); }
ZEL_EVENT(CalcButtons, copyFlankToRootSettings_R, "wsChamferZ", "CommandButton_copyRootR", "Click", nullptr);

// Only the wsMakeProgram sheet has a button bound to this modeless settings entry.
ZEL_PROCEDURE(CalcButtons, showNcOutputSettingsModeless, "") { cb::showNcOutputSettingsModeless(); }
ZEL_EVENT(CalcButtons, showNcOutputSettingsModeless, "wsMakeProgram", "CommandButton_ncSettings", "Click", nullptr);

// One entry serves four sheets. Each binding names the same control, CommandButton_toolDb, on a
// different sheet, so every one of them runs openToolDbForm.
ZEL_PROCEDURE(CalcButtons, openToolDbForm, "") { cb::openToolDbForm(); }
ZEL_EVENT(CalcButtons, openToolDbForm, "wsChamferZ", "CommandButton_toolDb", "Click", nullptr);
ZEL_EVENT(CalcButtons, openToolDbForm, "wsChamferX", "CommandButton_toolDb", "Click", nullptr);
ZEL_EVENT(CalcButtons, openToolDbForm, "wsChamferB", "CommandButton_toolDb", "Click", nullptr);
ZEL_EVENT(CalcButtons, openToolDbForm, "wsSemitopGeneration", "CommandButton_toolDb", "Click", nullptr);
