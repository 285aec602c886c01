// Entries of the sheet module wsHobProfileCheck: its buttons and the steps of its drawing.
#include "exports/entry.hpp"
#include "sheets/hob_profile_check_sheet.hpp"

namespace pcs = zel::sheets::wsHobProfileCheck;

// Eight entries, each with no arguments, each forwarding to the wsHobProfileCheck function of its
// own name.
ZEL_PROCEDURE(wsHobProfileCheck, drawHobProfileCheck, "") { pcs::drawHobProfileCheck(); }
ZEL_PROCEDURE(wsHobProfileCheck, calcChamferHeight, "") { pcs::calcChamferHeight(); }
// reflectToHobGeneration and returnToHobGeneration are separate functions, each with its own
// button.
ZEL_PROCEDURE(wsHobProfileCheck, reflectToHobGeneration, "") { pcs::reflectToHobGeneration(); }
ZEL_PROCEDURE(wsHobProfileCheck, returnToHobGeneration, "") { pcs::returnToHobGeneration(); }
// The clear, read, write and scale steps each have their own entry and button, so each can be run
// on its own without drawHobProfileCheck.
ZEL_PROCEDURE(wsHobProfileCheck, clearHobProfilePoints, "") { pcs::clearHobProfilePoints(); }
ZEL_PROCEDURE(wsHobProfileCheck, readHobProfileInputs, "") { pcs::readHobProfileInputs(); }
ZEL_PROCEDURE(wsHobProfileCheck, writeHobProfilePoints, "") { pcs::writeHobProfilePoints(); }
ZEL_PROCEDURE(wsHobProfileCheck, scaleHobProfileChart, "") { pcs::scaleHobProfileChart(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsHobProfileCheck, drawHobProfileCheck, "wsHobProfileCheck", "CommandButton_drawHobProfileCheck", "Click",
          nullptr);
// Each control is named CommandButton_ plus its entry's name, and nullptr as the last argument
// means the Click passes nothing on.
ZEL_EVENT(wsHobProfileCheck, calcChamferHeight, "wsHobProfileCheck", "CommandButton_calcChamferHeight", "Click",
          nullptr);
ZEL_EVENT(wsHobProfileCheck, reflectToHobGeneration, "wsHobProfileCheck", "CommandButton_reflectToHobGeneration",
          "Click", nullptr);
ZEL_EVENT(wsHobProfileCheck, returnToHobGeneration, "wsHobProfileCheck", "CommandButton_returnToHobGeneration", "Click",
          nullptr);
ZEL_EVENT(wsHobProfileCheck, clearHobProfilePoints, "wsHobProfileCheck", "CommandButton_clearHobProfilePoints", "Click",
          nullptr);
ZEL_EVENT(wsHobProfileCheck, readHobProfileInputs, "wsHobProfileCheck", "CommandButton_readHobProfileInputs", "Click",
          nullptr);
ZEL_EVENT(wsHobProfileCheck, writeHobProfilePoints, "wsHobProfileCheck", "CommandButton_writeHobProfilePoints", "Click",
          nullptr);
// With this binding, every one of the eight entries of this file has exactly one button.
ZEL_EVENT(wsHobProfileCheck, scaleHobProfileChart, "wsHobProfileCheck", "CommandButton_scaleHobProfileChart", "Click",
          nullptr);
