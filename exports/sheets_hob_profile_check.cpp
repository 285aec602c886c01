// Entries of the sheet module wsHobProfileCheck: its buttons and the steps of its drawing.
#include "exports/entry.hpp"
#include "sheets/hob_profile_check_sheet.hpp"

namespace pcs = zel::sheets::wsHobProfileCheck;

ZEL_PROCEDURE(wsHobProfileCheck, drawHobProfileCheck, "") { pcs::drawHobProfileCheck(); }
ZEL_PROCEDURE(wsHobProfileCheck, calcChamferHeight, "") { pcs::calcChamferHeight(); }
ZEL_PROCEDURE(wsHobProfileCheck, reflectToHobGeneration, "") { pcs::reflectToHobGeneration(); }
ZEL_PROCEDURE(wsHobProfileCheck, returnToHobGeneration, "") { pcs::returnToHobGeneration(); }
ZEL_PROCEDURE(wsHobProfileCheck, clearHobProfilePoints, "") { pcs::clearHobProfilePoints(); }
ZEL_PROCEDURE(wsHobProfileCheck, readHobProfileInputs, "") { pcs::readHobProfileInputs(); }
ZEL_PROCEDURE(wsHobProfileCheck, writeHobProfilePoints, "") { pcs::writeHobProfilePoints(); }
ZEL_PROCEDURE(wsHobProfileCheck, scaleHobProfileChart, "") { pcs::scaleHobProfileChart(); }
