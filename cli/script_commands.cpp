/*
 * Holds the table of script commands and the helpers they share. Each entry has its word, its
 * usage, its help text, the least and most words a line may hold (the command word included) and a
 * handler that gets the session and the parsed step. Handlers reach the host through s.host_ and
 * the library through s.lib_. Calls into the library find an entry by name and kind, check its
 * argument count, turn the argument texts into ZelValue, call the exported symbol and release a
 * returned value. Handlers that run workbook code call echoBoxes before printing, and every
 * failure is thrown as an exception for the session to report.
 */
#include "cli/script_commands.hpp"

#include <climits>
#include <cstdint>
#include <charconv>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "cli/database_file.hpp"
#include "cli/file_output.hpp"
#include "cli/plot.hpp"
#include "cli/script_state.hpp"
#include "cli/values.hpp"
#include "zelcore/a1.hpp"

namespace zel::cli {

// Looks among procedures, functions and formulas. No match, or more than one (listed as
// module.member), is an error, and the argument count must equal the entry's argc exactly.
std::string callEntry(Library& lib, const std::string& name, const std::vector<std::string>& argTexts) {
    auto found = lib.find(name, {ZEL_ENTRY_PROCEDURE, ZEL_ENTRY_FUNCTION, ZEL_ENTRY_FORMULA});
    if (found.empty()) throw std::runtime_error("no procedure or function named '" + name + "'");
    if (found.size() > 1) {
        std::string names;
        for (auto* e : found) names += std::string(" ") + e->module + "." + e->member;
        throw std::runtime_error("'" + name + "' is ambiguous:" + names);
    }
    const ZelEntryInfo& e = *found.front();
    if (static_cast<int32_t>(argTexts.size()) != e.argc)
        throw std::runtime_error(std::string(e.module) + "." + e.member + " takes " + std::to_string(e.argc) +
                                 " argument(s) (" + e.arguments + "), not " + std::to_string(argTexts.size()));
    // The texts are kept in a deque because adding at its end leaves earlier strings where they
    // are. Each string therefore stays valid, with whatever its ZelValue takes from it, until the
    // call returns.
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (const auto& t : argTexts) {
        storage.emplace_back();
        args.push_back(parseArgument(t, storage.back()));
    }
    void* fn = lib.symbol(e.name);
    if (!fn) throw std::runtime_error(std::string("the library does not export ") + e.name);
    // A procedure gives no value, so call prints nothing for it. A function or formula result is
    // formatted as text, then handed back to the library to release.
    if (e.kind == ZEL_ENTRY_PROCEDURE) {
        reinterpret_cast<ZelProcedureFn>(fn)(args.data(), static_cast<int32_t>(args.size()));
        return "";
    }
    ZelValue result{};
    reinterpret_cast<ZelFormulaFn>(fn)(&result, args.data(), static_cast<int32_t>(args.size()));
    std::string text = formatValue(result);
    lib.release(&result);
    return text;
}

namespace {

// The match ignores case ("TRUE", "False"). value is written only when the word matches.
bool wordIsBool(const std::string& w, bool& value) {
    const std::string l = lowerAscii(w);
    if (l == "true")
        value = true;
    else if (l == "false")
        value = false;
    else
        return false;
    return true;
}

// Only the lowercase words are taken; "On" is refused.
bool onOff(const std::string& w) {
    if (w == "on") return true;
    if (w == "off") return false;
    throw std::runtime_error("expected on or off, not '" + w + "'");
}

// Cells one put or print may cover (a whole sheet has 2^34).
constexpr int64_t kMaxRangeCells = 1000000;
// The largest count expect-boxes takes.
constexpr uint64_t kMaxExpectedBoxes = 1000000;

host::CellRange rangeOf(const std::string& address, const char* verb) {
    auto r = a1::parse(address);
    if (!r) throw std::runtime_error("bad range '" + address + "'");
    // The cell count is rows times columns. A1:J100000 has exactly 1,000,000 cells and passes;
    // A1:J100001 has 1,000,010 and is refused.
    if (r->rows() * r->columns() > kMaxRangeCells)
        throw std::runtime_error("range too large to " + std::string(verb) + ": " + address + " has " +
                                 std::to_string(r->rows() * r->columns()) + " cells, at most " +
                                 std::to_string(kMaxRangeCells));
    return *r;
}

// A whole number least ... most, written with digits only.
uint64_t wholeNumber(const std::string& text, const char* what, uint64_t least, uint64_t most) {
    uint64_t n = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars on an unsigned type takes no sign. The end-pointer check also refuses trailing
    // text, so "-1", "+5", "5x" and the empty text all fail, as does any value outside
    // least..most.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || n < least || n > most)
        throw std::runtime_error(std::string(what) + " must be a whole number from " + std::to_string(least) + " to " +
                                 std::to_string(most) + ", not '" + text + "'");
    return n;
}

// A run-time error number as the library reports it: any 32-bit number but 0, the host
// language's own (13, 1004 ...) and the automation errors of the database provider, which are
// negative (-2147467259).
int32_t errorNumber(const std::string& text) {
    // The text is read into 64 bits so that values just past the 32-bit range are caught by the
    // range test instead of wrapping. Text too large even for 64 bits fails through ec.
    int64_t n = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || n == 0 || n < INT32_MIN ||
        n > INT32_MAX)
        throw std::runtime_error(
            "the error number of expect-error must be a run-time error number (a whole number "
            "from -2147483648 to 2147483647, not 0), not '" +
            text + "'");
    return static_cast<int32_t>(n);
}

// What the host's own refusals mean (a value a cell or control does not take ...).
std::string hostRefusal(int32_t number) {
    // Numbers without a text here give "", and refusal then leaves the description out.
    switch (number) {
        case host::kErrInvalidCall: return "Invalid procedure call or argument";
        case 7: return "Out of memory";
        case host::kErrSubscript: return "Subscript out of range";
        case host::kErrTypeMismatch: return "Type mismatch";
        case 28: return "Out of stack space";
        case 380: return "Invalid property value";
        case 381: return "Could not find the specified object";
        case host::kErrObjectRequired: return "Object required";
        case host::kErrApplication: return "Application-defined or object-defined error";
        default: return "";
    }
}

std::string refusal(const std::string& who, int32_t number) {
    const std::string what = hostRefusal(number);
    // For example, refusal("A1", 9999) gives "A1: run-time error 9999". A number that hostRefusal
    // knows gets ": " and its text added.
    return who + ": run-time error " + std::to_string(number) + (what.empty() ? "" : ": " + what);
}

void needRange(const std::string& text, host::CellRange& out) {
    // Unlike rangeOf, this puts no limit on the number of cells; select uses it.
    auto r = a1::parse(text);
    if (!r) throw std::runtime_error("bad range '" + text + "'");
    out = *r;
}

std::vector<std::string> argsFrom(const Step& s, size_t first) {
    // Takes the words from index first to the end. The callers' least word counts keep first
    // within the line.
    return std::vector<std::string>(s.words.begin() + static_cast<long>(first), s.words.end());
}

std::string callValueJson(Library& lib, const std::string& name, const std::vector<std::string>& argTexts, bool json) {
    // In text mode this is just callEntry. In JSON mode only exactly one function or formula with
    // a matching argument count is run here and printed through abiJson. Any other case goes to
    // callEntry, which gives its own errors or runs a procedure.
    if (!json) return callEntry(lib, name, argTexts);
    auto found = lib.find(name, {ZEL_ENTRY_FUNCTION, ZEL_ENTRY_FORMULA});
    if (found.size() != 1) return callEntry(lib, name, argTexts);  // its own messages, or a procedure
    const ZelEntryInfo& e = *found.front();
    if (static_cast<int32_t>(argTexts.size()) != e.argc) return callEntry(lib, name, argTexts);
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (const auto& t : argTexts) {
        storage.emplace_back();
        args.push_back(parseArgument(t, storage.back()));
    }
    auto fn = reinterpret_cast<ZelFunctionFn>(lib.symbol(e.name));
    if (!fn) throw std::runtime_error(std::string("the library does not export ") + e.name);
    ZelValue result{};
    fn(&result, args.data(), static_cast<int32_t>(args.size()));
    std::string text = abiJson(result);
    lib.release(&result);
    return text;
}

// ---- the commands --------------------------------------------------------------------------------

void releaseHandle(Session& s, ZelHandle h) {
    // The release entry is looked up by name on each use. When the library does not export it, the
    // handle is not released.
    auto release = reinterpret_cast<void (*)(ZelHandle)>(s.lib_.symbol("zel_ReleaseHandle"));
    if (release) release(h);
}

// A member of an object: "get" prints a value, "do" runs a procedure, "let" sets a property.
void objectMember(Session& s, const Step& st) {
    const std::string& verb = st.words[0];
    ZelHandle h = s.object(st.words[1]);
    // Arguments start at the fourth word, after the verb, VAR and MEMBER.
    const std::string& cls = s.classes_[st.words[1]];
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (size_t i = 3; i < st.words.size(); ++i) {
        storage.emplace_back();
        args.push_back(parseArgument(st.words[i], storage.back()));
    }
    const int32_t argc = static_cast<int32_t>(args.size());
    if (verb == "let") {
        // A property is set through the setter named "let_" plus the property, and it takes
        // exactly one value.
        const ZelEntryInfo* e = s.member(cls, "let_" + st.words[2], {ZEL_ENTRY_SETTER});
        if (!e) throw std::runtime_error(cls + " has no property '" + st.words[2] + "' to set");
        if (argc != 1) throw std::runtime_error("usage: let VAR PROPERTY VALUE");
        reinterpret_cast<ZelSetterFn>(s.lib_.symbol(e->name))(h, args.data());
    } else if (verb == "do") {
        const ZelEntryInfo* e = s.member(cls, st.words[2], {ZEL_ENTRY_MEMBER_PROCEDURE});
        if (!e) throw std::runtime_error(cls + " has no procedure '" + st.words[2] + "'");
        if (argc != e->argc)
            throw std::runtime_error(cls + "." + st.words[2] + " takes " + std::to_string(e->argc) + " argument(s) (" +
                                     e->arguments + ")");
        reinterpret_cast<ZelMemberProcedureFn>(s.lib_.symbol(e->name))(h, args.data(), argc);
    } else {
        // A value is found by the member's own name first, then as "get_" plus the name, so a
        // property's getter answers to the property's name.
        const ZelEntryInfo* e = s.member(cls, st.words[2], {ZEL_ENTRY_MEMBER_NUMBER, ZEL_ENTRY_MEMBER_VALUE});
        if (!e) e = s.member(cls, "get_" + st.words[2], {ZEL_ENTRY_MEMBER_NUMBER, ZEL_ENTRY_MEMBER_VALUE});
        if (!e) throw std::runtime_error(cls + " has no value '" + st.words[2] + "'");
        if (argc != e->argc)
            throw std::runtime_error(cls + "." + st.words[2] + " takes " + std::to_string(e->argc) + " argument(s) (" +
                                     e->arguments + ")");
        ZelValue result{};
        if (e->kind == ZEL_ENTRY_MEMBER_NUMBER) {
            const double d = reinterpret_cast<ZelMemberNumberFn>(s.lib_.symbol(e->name))(h, args.data(), argc);
            // The library marks a failed number with ZEL_ERROR_NUMBER. It is turned into an error
            // value with code ZEL_ERR_VALUE so that it prints as an error, not as that number.
            if (d == ZEL_ERROR_NUMBER) {
                result.kind = ZEL_ERROR;
                result.code = ZEL_ERR_VALUE;
            } else {
                result.kind = ZEL_DOUBLE;
                result.number = d;
            }
            s.echoBoxes();
            s.print(result);
        } else {
            // Only a value result is released; a number result holds nothing to release.
            reinterpret_cast<ZelMemberValueFn>(s.lib_.symbol(e->name))(h, &result, args.data(), argc);
            s.echoBoxes();
            s.print(result);
            s.lib_.release(&result);
        }
    }
}

// `state`: the subject's sheet, range, control or chart found, then written as JSON.
void state(Session& s, const Step& st) {
    const std::string& what = st.words[1];
    auto& out = s.out_;
    // Each subject needs an exact word count, the "state" word included.
    auto need = [&](size_t n, const char* usage) {
        if (st.words.size() != n) throw std::runtime_error(std::string("usage: state ") + usage);
    };
    if (what == "app") {
        need(2, "app");
        writeAppState(out, *s.host_.workbook);
    } else if (what == "sheet") {
        need(3, "sheet SHEET");
        writeSheetState(out, findSheet(s.host_, st.words[2]));
    } else if (what == "locked") {
        need(4, "locked SHEET RANGE");
        auto& sh = findSheet(s.host_, st.words[2]);
        // locked and format are bounded by rangeOf; "print" only names the verb in its message.
        writeLockedCells(out, sh, rangeOf(st.words[3], "print"));
    } else if (what == "format") {
        need(4, "format SHEET RANGE");
        auto& sh = findSheet(s.host_, st.words[2]);
        writeCellFormats(out, sh, rangeOf(st.words[3], "print"));
    } else if (what == "control") {
        need(4, "control SHEET|FORM CONTROL");
        // A known form name is tried before a sheet of the same name, and the form must be loaded.
        if (s.host_.forms.knows(st.words[2])) {
            standin::Form* f = s.host_.forms.loaded(st.words[2]);
            if (!f) throw std::runtime_error("the form '" + st.words[2] + "' is not loaded");
            standin::Control* c = f->controlNamed(st.words[3]);
            if (!c) throw std::runtime_error("the form '" + st.words[2] + "' has no control '" + st.words[3] + "'");
            out << controlJson(*c) << "\n";
        } else {
            out << controlJson(s.control(st.words[2], st.words[3])) << "\n";
        }
    } else if (what == "chart") {
        need(4, "chart SHEET CHART");
        auto& sh = findSheet(s.host_, st.words[2]);
        standin::Chart* chart = findChart(sh, st.words[3]);
        if (!chart) throw std::runtime_error("the sheet '" + st.words[2] + "' has no chart '" + st.words[3] + "'");
        writeChartState(out, *chart);
    } else if (what == "forms") {
        need(2, "forms");
        writeOpenForms(out, s.host_.forms);
    } else {
        throw std::runtime_error("usage: state app|sheet|locked|format|control|chart|forms ...");
    }
}

// How deep included scripts may nest (a script that includes itself ends here).
constexpr size_t kMaxIncludeDepth = 16;

// A range to print: an A1 range, or one whole column ("B:B") from row 1 down to its last filled
// row (nothing when it is empty).
host::CellRange printRange(const standin::Sheet& sheet, const std::string& address) {
    const size_t colon = address.find(':');
    const std::string column = address.substr(0, colon);
    // A whole column is taken only when both halves are equal and hold no digit. "B:B" qualifies;
    // "B:C", "B2:B2" and addresses without a colon go to rangeOf.
    if (colon != std::string::npos && address.substr(colon + 1) == column &&
        column.find_first_of("0123456789") == std::string::npos) {
        if (const auto cell = a1::parse(column + "1")) {
            const int64_t last = sheet.lastFilledRow(cell->column1);
            // An empty column gives row2 = 0, below row1 = 1, so print writes no line.
            if (last <= 0) return {1, cell->column1, 0, cell->column1};
            // For example, a last filled row of 12 gives B1:B12, still passed through rangeOf so
            // the cell limit holds.
            return rangeOf(a1::format({1, cell->column1, last, cell->column1}), "print");
        }
    }
    return rangeOf(address, "print");
}

// The order of the table is the order of the help text. The two numbers after the help text are
// the least and most words a line of that command may hold.
const Command kCommands[] = {
    {"put", "put SHEET CELL VALUE",
     "set a cell directly (set-up: no protection, no events; =TRUE / =FALSE: a truth value)", 4, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         // The cell address is checked first so that a bad one gets the cell message. a1::parse
         // also takes ranges, so rangeOf then bounds how many cells one put may cover.
         if (!a1::parse(st.words[2])) throw std::runtime_error("bad cell address '" + st.words[2] + "'");
         rangeOf(st.words[2], "put");
         sh.put(st.words[2], cellValue(st.words[3]));
     }},
    {"type", "type SHEET CELL VALUE", "type a value as the user does (protection and change handler apply)", 4, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         if (!a1::parse(st.words[2])) throw std::runtime_error("bad cell address '" + st.words[2] + "'");
         // A non-zero result is the refusal's error number. The lock hint is added only for
         // kErrApplication on a protected sheet whose cell reads as locked.
         if (int32_t e = sh.type(st.words[2], cellValue(st.words[3])); e != 0) {
             const auto r = a1::parse(st.words[2]);
             bool locked = true;
             sh.locked(r->row1, r->column1, locked);
             throw std::runtime_error(refusal(st.words[1] + " " + st.words[2] + " refused the value", e) +
                                      (e == host::kErrApplication && sh.isProtected() && locked
                                           ? " (the cell is locked and the sheet protected)"
                                           : ""));
         }
     }},
    {"select", "select SHEET [RANGE]", "activate a sheet as the user does, and select a range of it", 2, 3,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         // A non-zero result from select is reported as the sheet being hidden.
         if (sh.select() != 0) throw std::runtime_error("the sheet '" + st.words[1] + "' is hidden");
         if (st.words.size() == 3) {
             host::CellRange r;
             needRange(st.words[2], r);
             sh.selectRange(r);
         }
     }},
    {"answer", "answer yes|no|cancel|ok", "the answer to the next question box", 2, 2,
     [](Session& s, const Step& st) {
         const std::string& w = st.words[1];
         // 0 stands for a word that is not an answer. Each answer is queued for a later question,
         // and runScript fails the run when one is left unused.
         int32_t a = w == "yes"      ? host::kAnswerYes
                     : w == "no"     ? host::kAnswerNo
                     : w == "cancel" ? host::kAnswerCancel
                     : w == "ok"     ? host::kAnswerOk
                                     : 0;
         if (!a) throw std::runtime_error("unknown answer '" + w + "'");
         s.host_.dialogs.scriptAnswer(a);
     }},
    {"answer-file", "answer-file PATH|--cancel", "the file that the next file choice picks, or its cancel", 2, 2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "--cancel")
             s.host_.dialogs.scriptFile(std::nullopt);
         else
             s.host_.dialogs.scriptFile(st.words[1]);
     }},
    {"answer-folder", "answer-folder PATH|--cancel", "the folder that the next folder choice picks, or its cancel", 2,
     2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "--cancel")
             s.host_.folders.scriptFolder(std::nullopt);
         else
             s.host_.folders.scriptFolder(st.words[1]);
     }},
    {"call", "call NAME [ARG ...]", "run a procedure or function entry (a sheet button, a formula ...)", 2, SIZE_MAX,
     [](Session& s, const Step& st) {
         // called_ is set before the call, so it names this entry even when the call throws.
         s.called_ = st.words[1];
         std::string value = callValueJson(s.lib_, st.words[1], argsFrom(st, 2), s.json_);
         s.echoBoxes();
         if (!value.empty()) s.out_ << value << "\n";
     }},
    {"new", "new VAR CLASS", "create an object of a class (GearData, HobData, ToolShape, ToolTipProfile)", 3, 3,
     [](Session& s, const Step& st) {
         // The constructor is the class's member "new".
         const ZelEntryInfo* e = s.member(st.words[2], "new", {ZEL_ENTRY_CONSTRUCTOR});
         if (!e) throw std::runtime_error("no class named '" + st.words[2] + "'");
         auto fn = reinterpret_cast<ZelConstructorFn>(s.lib_.symbol(e->name));
         if (!fn) throw std::runtime_error(std::string("the library does not export ") + e->name);
         const ZelHandle h = fn();
         if (!h) throw std::runtime_error("the library made no " + st.words[2]);
         // Reusing a VAR first releases the object it held. The class is recorded for later let,
         // get and do.
         if (auto old = s.objects_.find(st.words[1]); old != s.objects_.end()) releaseHandle(s, old->second);
         s.objects_[st.words[1]] = h;
         s.classes_[st.words[1]] = st.words[2];
     }},
    {"let", "let VAR PROPERTY VALUE", "set a property of an object", 4, 4, objectMember},
    {"get", "get VAR MEMBER [ARG ...]", "print a property or function of an object", 3, SIZE_MAX, objectMember},
    {"do", "do VAR MEMBER [ARG ...]", "run a procedure of an object", 3, SIZE_MAX, objectMember},
    {"show", "show FORM [modal]", "open a form through its default instance (Initialize runs first), modeless or modal",
     2, 3,
     [](Session& s, const Step& st) {
         const bool modal = st.words.size() == 3;
         if (modal && st.words[2] != "modal") throw std::runtime_error("usage: show FORM [modal]");
         host::IForm* f = s.host_.forms.form(st.words[1]);
         if (!f) throw std::runtime_error("no form named '" + st.words[1] + "'");
         // A form that is not loaded at this point is not shown; the step then only echoes boxes.
         if (f->isLoaded()) {
             if (int32_t e = f->show(modal); e != 0)
                 throw std::runtime_error(refusal("the form " + st.words[1] + " cannot be shown", e));
         }
         s.echoBoxes();
     }},
    {"modal", "modal FORM ... end", "the lines up to `end` run inside the next modal Show of FORM", 2, 2,
     [](Session& s, const Step& st) {
         if (!s.host_.forms.knows(st.words[1])) throw std::runtime_error("no form named '" + st.words[1] + "'");
         // The block is only queued here. It runs later, inside the onModal hook that runScript
         // sets, at the next modal Show of the form.
         s.queueModalBlock(st);
     }},
    {"set", "set FORM|SHEET CONTROL VALUE", "enter a value into a control as the user does", 4, 4,
     [](Session& s, const Step& st) {
         standin::Control& c = s.usable(st.words[1], st.words[2]);
         host::CellValue v = cellValue(st.words[3]);
         bool b = false;
         const std::string& type = c.typeName();
         // A toggle takes true or false in any case as a truth value. A text, combo or list box
         // takes the word as text: "12" and "'12" both enter the text "12". Other controls get
         // cellValue's reading.
         if (c.isToggle() && wordIsBool(st.words[3], b)) {
             v = host::CellValue::ofBoolean(b);
         } else if (type == "TextBox" || type == "ComboBox" || type == "ListBox") {
             // what the user types into a box is text
             const std::string& w = st.words[3];
             v = host::CellValue::ofText(!w.empty() && w[0] == '\'' ? w.substr(1) : w);
         }
         if (int32_t e = c.enter(v); e != 0)
             throw std::runtime_error(refusal("the control " + st.words[2] + " refused the value", e));
         s.echoBoxes();
     }},
    {"click", "click FORM|SHEET CONTROL", "click a control as the user does", 3, 3,
     [](Session& s, const Step& st) {
         if (int32_t e = s.usable(st.words[1], st.words[2]).click(); e != 0)
             throw std::runtime_error(refusal("the click on " + st.words[2] + " failed", e));
         s.echoBoxes();
     }},
    {"close", "close FORM", "close a form with its close box", 2, 2,
     [](Session& s, const Step& st) {
         if (!s.host_.forms.knows(st.words[1])) throw std::runtime_error("no form named '" + st.words[1] + "'");
         // Closing a known form that is not loaded does nothing.
         if (standin::Form* f = s.host_.forms.loaded(st.words[1])) f->unload();
     }},
    {"open-workbook", "open-workbook", "the user opens the workbook (its Open event runs)", 1, 1,
     [](Session& s, const Step&) {
         s.host_.workbook->open();
         s.echoBoxes();
     }},
    {"close-workbook", "close-workbook", "the user closes the workbook (BeforeClose runs); prints closed or cancelled",
     1, 1,
     [](Session& s, const Step&) {
         const bool closed = s.host_.workbook->close();
         s.echoBoxes();
         s.out_ << (closed ? "closed" : "cancelled") << "\n";
     }},
    {"app", "app events|screen-updating on|off", "switch an application flag as the user's macro would", 3, 3,
     [](Session& s, const Step& st) {
         auto& app = s.host_.workbook->app();
         if (st.words[1] == "events")
             app.setEnableEvents(onOff(st.words[2]));
         else if (st.words[1] == "screen-updating")
             app.setScreenUpdating(onOff(st.words[2]));
         else
             throw std::runtime_error("usage: app events|screen-updating on|off");
     }},
    {"print", "print SHEET RANGE",
     "print a range's values as the workbook shows them, one row a line, tab-separated (B:B: column B down to its "
     "last filled row)",
     3, 3,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         const host::CellRange r = printRange(sh, st.words[2]);
         for (int64_t row = r.row1; row <= r.row2; ++row) {
             // In JSON mode each row is an array, such as [1,"x"]. In text mode cells are joined
             // by tabs.
             std::string text = s.json_ ? "[" : "";
             for (int64_t col = r.column1; col <= r.column2; ++col) {
                 host::CellValue c;
                 sh.cell(row, col, c);
                 if (col > r.column1) text += s.json_ ? "," : "\t";
                 text += s.json_ ? jsonValue(c) : cellText(c);
             }
             s.out_ << text << (s.json_ ? "]" : "") << "\n";
         }
     }},
    {"format", "format text|json",
     "how print, call and get show values: json keeps a number's exact value and tells \"12.5\" from 12.5 and \"\" "
     "from null",
     2, 2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "json")
             s.json_ = true;
         else if (st.words[1] == "text")
             s.json_ = false;
         else
             throw std::runtime_error("usage: format text|json");
     }},
    {"state",
     "state app|sheet SHEET|locked SHEET RANGE|format SHEET RANGE|control SOURCE CONTROL|chart SHEET CHART|forms",
     "print the host's state as JSON", 2, 4, state},
    {"plot", "plot SHEET CHART [FILE.svg]",
     "draw a chart (its name or number) as SVG, as the workbook holds it: into FILE.svg, else printed; refused when it "
     "has nothing to draw",
     3, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         standin::Chart* chart = findChart(sh, st.words[2]);
         if (!chart) throw std::runtime_error("the sheet '" + st.words[1] + "' has no chart '" + st.words[2] + "'");
         // The file name is checked before anything is drawn.
         if (st.words.size() == 4 && !svgFileName(st.words[3]))
             throw std::runtime_error("the picture's file name must end in .svg: " + st.words[3]);
         // An empty chart would only give chartSvg's empty frame, so it is refused with a hint
         // instead.
         if (!chartFilled(*s.host_.workbook, *chart))
             throw std::runtime_error("the chart '" + chart->name() + "' of " + sh.codeName() +
                                      " has nothing to draw: no shown series holds a point with numbers in X and Y "
                                      "(calculate its process first, or show its series)");
         const std::string svg = chartSvg(*s.host_.workbook, sh, *chart);
         if (st.words.size() == 3) {
             // The SVG is printed as chartSvg returns it, with no newline added.
             s.out_ << svg;
             return;
         }
         writeFileWhole(st.words[3], svg);
     }},
    {"messages", "messages", "print every message box shown so far, one JSON line each", 1, 1,
     [](Session& s, const Step&) {
         for (const auto& box : s.host_.dialogs.shown) s.out_ << boxJson(box) << "\n";
     }},
    {"debug", "debug", "print the debug output so far, one JSON text per call", 1, 1,
     [](Session& s, const Step&) {
         for (const auto& line : s.host_.debug.lines) s.out_ << jsonString(line) << "\n";
     }},
    {"save", "save FILE", "save the whole workbook (values, chart series) as JSON", 2, 2,
     [](Session& s, const Step& st) { writeFileWhole(st.words[1], workbookJson(*s.host_.workbook)); }},
    {"new-database", "new-database FILE", "bring a new, empty database file (for the paths in K24 and K27 of wsMenu)",
     2, 2, [](Session&, const Step& st) { createEmptyDatabase(st.words[1]); }},
    {"include", "include FILE",
     "run the lines of another script here (FILE relative to the folder of the script that names it)", 2, 2,
     [](Session& s, const Step& st) {
         // folders_ holds one folder for each script now running, and the depth is checked before
         // this one is added.
         if (s.folders_.size() > kMaxIncludeDepth)
             throw std::runtime_error("include nests more than " + std::to_string(kMaxIncludeDepth) + " scripts deep");
         const std::filesystem::path file = s.folders_.back() / st.words[1];
         std::error_code ec;
         // The error_code form keeps a missing file from throwing here; the open below reports it.
         if (std::filesystem::is_directory(file, ec))
             throw std::runtime_error("cannot include " + file.string() + ": it is a directory");
         std::ifstream in(file);
         if (!in) throw std::runtime_error("cannot read " + file.string());
         s.folders_.push_back(file.parent_path());
         try {
             // The steps are kept in s.included_, not in a local, because modal blocks queued from
             // them point into them, as with the top script's steps.
             s.included_.push_back(parseScript(in, s.reading_));
             if (in.bad()) throw std::runtime_error("cannot read the script");
             s.run(s.included_.back());
         } catch (const StepFailure& e) {
             s.folders_.pop_back();
             throw std::runtime_error(file.string() + ":" + std::to_string(e.lineNo) + ": " + e.what());
         } catch (const std::exception& e) {
             s.folders_.pop_back();
             throw std::runtime_error(file.string() + ": " + e.what());
         }
         s.folders_.pop_back();
     }},
    {"expect-boxes", "expect-boxes N", "fail unless exactly N message boxes were shown since the last check", 2, 2,
     [](Session& s, const Step& st) {
         const uint64_t n = wholeNumber(st.words[1], "the count of expect-boxes", 0, kMaxExpectedBoxes);
         // Counts the boxes since the last check. For example, 5 shown with 2 already checked
         // gives 3. The mark moves on even when the check fails.
         const size_t shown = s.host_.dialogs.shown.size() - s.boxesChecked_;
         s.boxesChecked_ = s.host_.dialogs.shown.size();
         if (shown != n)
             throw std::runtime_error("expected " + std::to_string(n) + " message box(es), saw " +
                                      std::to_string(shown));
     }},
    {"expect-refusal", "expect-refusal",
     "the next step that runs entries must end on a refusal (a message box whose last line stops the work: "
     "…を中止します。), echoed as any box; without it a refusal ends the run",
     1, 1,
     [](Session& s, const Step& st) {
         // Only one expect-refusal may wait at a time. Its line is kept so that runScript can
         // report it when no step takes it.
         if (s.expectedRefusalLine_)
             throw std::runtime_error("expect-refusal is already waiting for a step that runs an entry");
         s.expectedRefusalLine_ = st.lineNo;
     }},
    {"expect-error", "expect-error N",
     "the next step that runs entries (call, type, set, click ...) must end with run-time error N, or run a handler "
     "that does (then reported as expected); N may be negative (-2147467259: the database provider)",
     2, 2,
     [](Session& s, const Step& st) {
         if (s.expectedError_)
             throw std::runtime_error("expect-error is already waiting for a step that runs an entry");
         // Stores the number and the line, one expectation at a time. runScript reports the line
         // when no step takes it.
         s.expectedError_ = errorNumber(st.words[1]);
         s.expectedErrorLine_ = st.lineNo;
     }},
};

}  // namespace

// Exposes the whole table, in its order, as a span.
std::span<const Command> scriptCommands() { return kCommands; }

}  // namespace zel::cli
