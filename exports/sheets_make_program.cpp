// Entries of the module of the NC-program sheet (wsMakeProgram): its change handler, bound to the
// sheet's Change event, the range test and the recovery of the event switch.
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "sheets/make_program_sheet.hpp"

namespace mps = zel::sheets::wsMakeProgram;

ZEL_PROCEDURE(wsMakeProgram, onMakeProgramChange, "target") {
    mps::onMakeProgramChange(zel::wb::parseRange(a.text(0)));
}
ZEL_EVENT(wsMakeProgram, onMakeProgramChange, "wsMakeProgram", "", "Change", nullptr);

// Two addresses of the sheet (A1 texts); a bad address is run-time error 1004.
ZEL_FUNCTION(wsMakeProgram, isIntersecting, "a, b") {
    return zel::core::Variant::boolean(
        mps::isIntersecting(zel::wb::parseRange(a.text(0)), zel::wb::parseRange(a.text(1))));
}

ZEL_PROCEDURE(wsMakeProgram, eventsOn, "") { mps::eventsOn(); }
