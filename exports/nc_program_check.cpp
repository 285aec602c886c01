// Entries of NcProgramCheck: the NC program creation (with and without the error trap), the
// process selection, the step checks and the NC number texts. A step check's entry takes a step
// table (rows 1 to 5, places 1 to 4, or Empty for a fresh one) and returns it after the check.
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_program_check.hpp"

namespace check = zel::nc::NcProgramCheck;
using zel::core::Variant;

namespace {

zel::nc::StepCodes stepCodesOf(const Variant& v) {
    zel::nc::StepCodes codes = zel::nc::newStepCodes();
    if (v.isEmpty()) return codes;
    const auto& a = v.array();
    for (int32_t kind = codes.lower1(); kind <= codes.upper1(); ++kind)
        for (int32_t place = codes.lower2(); place <= codes.upper2(); ++place)
            codes(kind, place) = zel::core::toInteger(a(kind, place));
    return codes;
}

Variant toVariant(const zel::nc::StepCodes& codes) {
    zel::core::VariantArray a(codes.lower1(), codes.upper1(), codes.lower2(), codes.upper2());
    for (int32_t kind = codes.lower1(); kind <= codes.upper1(); ++kind)
        for (int32_t place = codes.lower2(); place <= codes.upper2(); ++place)
            a(kind, place) = Variant::integer(codes(kind, place));
    return a;
}

template <class F>
Variant runCheck(const Variant& table, F&& check) {
    zel::nc::StepCodes codes = stepCodesOf(table);
    check(codes);
    return toVariant(codes);
}

}  // namespace

ZEL_PROCEDURE(NcProgramCheck, createNcProgram, "") { check::createNcProgram(); }

// The creation without the error trap: an unexpected run-time error is the host language's
// unhandled error. Its number and description are shown, and the run ends as a stop does: every
// module's state returns to its initial values.
extern "C" ZEL_API void zel_NcProgramCheck_createNcProgramUntrapped(const ZelValue* args, int32_t argc) {
    zel::core::runEntry([&] {
        zel::exports::checkArgc(argc, 0);
        try {
            check::createNcProgram();
        } catch (const zel::core::RuntimeError& e) {
            zel::wb::msgBox("Run-time error '" + std::to_string(e.number()) + "':" + zel::wb::kCrLf + zel::wb::kCrLf +
                                e.description(),
                            zel::host::kOkOnly | zel::host::kCritical);
            zel::core::stopRun();
        }
    });
}
ZEL_ENTRY_REGISTER_(NcProgramCheck, createNcProgramUntrapped, ZEL_ENTRY_PROCEDURE, "")

ZEL_PROCEDURE(NcProgramCheck, checkProcessSelection, "") { check::checkProcessSelection(); }
ZEL_FUNCTION(NcProgramCheck, processList, "") { return check::state().processList.toTable(); }
ZEL_FUNCTION(NcProgramCheck, checkPositionStep, "stepCodes") {
    return runCheck(a.var(0), [](auto& c) { check::checkPositionStep(c); });
}
ZEL_FUNCTION(NcProgramCheck, checkAxialApproachSteps, "stepCodes") {
    return runCheck(a.var(0), [](auto& c) { check::checkAxialApproachSteps(c); });
}
ZEL_FUNCTION(NcProgramCheck, checkRadialApproachSteps, "stepCodes") {
    return runCheck(a.var(0), [](auto& c) { check::checkRadialApproachSteps(c); });
}
ZEL_FUNCTION(NcProgramCheck, checkBallDeburringSteps, "stepCodes") {
    return runCheck(a.var(0), [](auto& c) { check::checkBallDeburringSteps(c); });
}
ZEL_FUNCTION(NcProgramCheck, checkTipChamferStep, "stepCodes") {
    return runCheck(a.var(0), [](auto& c) { check::checkTipChamferStep(c); });
}

ZEL_FUNCTION(NcProgramCheck, formatNc, "x") { return check::formatNc(a.num(0)); }
ZEL_FUNCTION(NcProgramCheck, formatNcSigned, "x") { return check::formatNcSigned(a.num(0)); }
ZEL_FUNCTION(NcProgramCheck, signPrefix, "x") { return check::signPrefix(a.num(0)); }
ZEL_FUNCTION(NcProgramCheck, signChar, "x") { return check::signChar(a.num(0)); }
