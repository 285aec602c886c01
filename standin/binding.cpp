// The one binding of the workbook's events: every handler of the library's event catalogue is
// wired to the sheet, control, workbook or form it serves. Tests and zelwork bind through here.
#include <optional>
#include <string>

#include "standin/host.hpp"
#include "standin/detail.hpp"
#include "zelcore/a1.hpp"

namespace zel::standin {

namespace {

// The value borrows the string's characters rather than copying them, so it is only usable while
// `s` lives unchanged; each caller keeps the string alive across the call it passes the value to.
ZelValue textValue(const std::string& s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s.c_str();
    v.length = static_cast<int32_t>(s.size());
    return v;
}

// Tells the host that the handler of `entry` has returned.
void handlerReturned(Host& host, const std::string& entry) {
    // A host without onHandlerReturn is simply not told; the handler itself has already run.
    if (host.onHandlerReturn) host.onHandlerReturn(entry);
}

// A handler without arguments of the entry's own (the family argument when there is one).
std::function<void()> procedureHandler(Host& host, const ZelEventInfo& e, ZelProcedureFn fn,
                                       std::optional<std::string> argument) {
    // The host is captured by reference, so it must outlive every handler bound here. The entry
    // name and the optional argument are copied into the closure, so the text value built from the
    // argument points at the closure's own copy for the length of the call. A null entry becomes
    // an empty name.
    return [&host, entry = std::string(e.entry ? e.entry : ""), fn, argument] {
        if (argument) {
            ZelValue a = textValue(*argument);
            fn(&a, 1);
        } else {
            fn(nullptr, 0);
        }
        handlerReturned(host, entry);
    };
}

// One line of the unbound list, with any null field shown as "(null)" and the control joined by a
// dot only when it is non-empty. For example, entry "E", source "S", control "B" and event "Click"
// give "E: S.B Click".
std::string describe(const ZelEventInfo& e) {
    auto text = [](const char* s) { return std::string(s ? s : "(null)"); };
    return text(e.entry) + ": " + text(e.source) + (e.control && *e.control ? "." + text(e.control) : std::string()) +
           " " + text(e.event);
}

}  // namespace

// Wires what it can and returns the descriptions of the events it could not bind. A null
// catalogue, a count of zero or less, or a host without a workbook binds nothing and returns an
// empty list.
std::vector<std::string> bindEvents(Host& host, const ZelEventInfo* events, int32_t count,
                                    void (*releaseValue)(ZelValue*)) {
    std::vector<std::string> unbound;
    if (!events || count <= 0 || !host.workbook) return unbound;
    Workbook& workbook = *host.workbook;
    for (int32_t i = 0; i < count; ++i) {
        const ZelEventInfo& e = events[i];
        // An entry with no source, event or function cannot be bound to anything, so it is
        // reported and the rest go on.
        if (!e.source || !e.event || !e.function) {
            unbound.push_back(describe(e));
            continue;
        }
        const std::string source = e.source, control = e.control ? e.control : "", event = e.event;
        std::optional<std::string> argument;
        if (e.argument) argument = std::string(e.argument);
        const bool procedure = e.kind == ZEL_ENTRY_PROCEDURE;

        // Only two workbook events are wired: Open as a procedure and BeforeClose as a function.
        // Any other workbook event, or either one with the other kind, is reported.
        if (source == "ThisWorkbook" && control.empty()) {
            if (event == "Open" && procedure) {
                workbook.onOpen = procedureHandler(host, e, reinterpret_cast<ZelProcedureFn>(e.function), argument);
                continue;
            }
            if (event == "BeforeClose" && e.kind == ZEL_ENTRY_FUNCTION) {
                auto fn = reinterpret_cast<ZelFunctionFn>(e.function);
                // The cancel flag goes in as a boolean argument. The answer is read from the
                // returned value: a nonzero boolean, integer or long, or a nonzero double, means
                // cancel. Any other kind leaves the flag as it was passed, so a returned 0.0 gives
                // false and a returned text keeps `cancel`.
                workbook.onBeforeClose = [&host, entry = std::string(e.entry ? e.entry : ""), fn,
                                          releaseValue](bool cancel) {
                    ZelValue a{};
                    a.kind = ZEL_BOOLEAN;
                    a.code = cancel ? 1 : 0;
                    ZelValue r{};
                    fn(&r, &a, 1);
                    bool result = cancel;
                    if (r.kind == ZEL_BOOLEAN || r.kind == ZEL_INTEGER || r.kind == ZEL_LONG)
                        result = r.code != 0;
                    else if (r.kind == ZEL_DOUBLE)
                        result = r.number != 0.0;
                    // The returned value is handed back to the library's release function, when
                    // one was given, before the handler reports its return.
                    if (releaseValue) releaseValue(&r);
                    handlerReturned(host, entry);
                    return result;
                };
                continue;
            }
            unbound.push_back(describe(e));
            continue;
        }
        // Outside the workbook only procedures can be bound, so a function entry on a sheet,
        // control or form is reported.
        if (!procedure) {
            unbound.push_back(describe(e));
            continue;
        }
        auto fn = reinterpret_cast<ZelProcedureFn>(e.function);
        // The lookup is by code name; the in-memory Sheet is then fetched under the code name the
        // found sheet reports.
        if (host::ISheet* found = workbook.sheetByCodeName(source)) {
            Sheet& sheet = workbook.sheet(found->codeName());
            if (control.empty() && event == "Change") {
                // The changed range reaches the procedure as one A1 text. The local string keeps
                // that text alive while the procedure runs.
                sheet.onChange = [&host, entry = std::string(e.entry ? e.entry : ""), fn](
                                     Sheet&, const host::CellRange& range) {
                    const std::string address = a1::format(range);
                    ZelValue a = textValue(address);
                    fn(&a, 1);
                    handlerReturned(host, entry);
                };
                continue;
            }
            // A control's Change and Click both go onto its onChange. A control the sheet does not
            // have, or one that is not an in-memory Control, is reported.
            if (!control.empty() && (event == "Change" || event == "Click")) {
                if (auto* c = dynamic_cast<Control*>(sheet.control(control))) {
                    auto handler = procedureHandler(host, e, fn, argument);
                    c->onChange = [handler](Control&) { handler(); };
                    continue;
                }
            }
            unbound.push_back(describe(e));
            continue;
        }
        // A form event is bound only when a form class of that name, compared ignoring case, can
        // raise it. That means Initialize for the form itself, or Change or Click on a control of
        // that name in the class.
        if (host.forms.knows(source)) {
            bool known = false;
            for (const auto& design : host.forms.classes()) {
                if (!detail::sameNameIgnoringCase(design.name, source)) continue;
                if (control.empty()) {
                    known = event == "Initialize";
                } else if (event == "Change" || event == "Click") {
                    for (const auto& c : design.controls)
                        known = known || detail::sameNameIgnoringCase(c.name, control);
                }
            }
            if (known) {
                host.forms.bind(source, control, event, procedureHandler(host, e, fn, argument));
                continue;
            }
        }
        unbound.push_back(describe(e));
    }
    return unbound;
}

}  // namespace zel::standin
