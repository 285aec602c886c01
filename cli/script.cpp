#include "cli/script.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <charconv>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "cli/database_file.hpp"
#include "cli/file_output.hpp"
#include "cli/plot.hpp"
#include "cli/values.hpp"
#include "zelcore/a1.hpp"

namespace zel::cli {

namespace {

// Splits a line into words; "..." groups a word with blanks ("" is an empty word).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            if (i >= line.size()) throw std::runtime_error("unclosed quote");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

standin::Sheet& findSheet(standin::Host& host, const std::string& name) {
    for (auto& s : host.workbook->sheets())
        if (s->codeName() == name || s->tabName() == name) return *s;
    throw std::runtime_error("no sheet '" + name + "'");
}

std::string jsonBinding(const standin::SeriesBinding& b) {
    if (b.sheetCodeName.empty()) return "null";
    return "{\"sheet\":" + jsonString(b.sheetCodeName) + ",\"range\":" + jsonString(a1::format(b.range)) + "}";
}

}  // namespace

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
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (const auto& t : argTexts) {
        storage.emplace_back();
        args.push_back(parseArgument(t, storage.back()));
    }
    void* fn = lib.symbol(e.name);
    if (!fn) throw std::runtime_error(std::string("the library does not export ") + e.name);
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

std::string workbookJson(const standin::Workbook& workbook) {
    std::ostringstream o;
    o << "{\"sheets\":[";
    bool firstSheet = true;
    for (const auto& s : workbook.sheets()) {
        if (!firstSheet) o << ",";
        firstSheet = false;
        o << "\n {\"codeName\":" << jsonString(s->codeName()) << ",\"tabName\":" << jsonString(s->tabName())
          << ",\"visible\":" << (s->visible() ? "true" : "false") << ",\"cells\":{";
        bool first = true;
        for (const auto& [range, value] : s->filledCells()) {
            if (!first) o << ",";
            first = false;
            o << jsonString(a1::format(range)) << ":" << jsonValue(value);
        }
        o << "},\"charts\":[";
        for (int32_t i = 1; i <= s->chartCount(); ++i) {
            auto* chart = dynamic_cast<standin::Chart*>(const_cast<standin::Sheet&>(*s).chartByIndex(i));
            if (!chart) continue;
            if (i > 1) o << ",";
            o << "{\"name\":" << jsonString(chart->name()) << ",\"series\":[";
            bool firstSeries = true;
            for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                const standin::Series* ser = chart->series(n);
                if (!ser || (ser->xValues.sheetCodeName.empty() && ser->values.sheetCodeName.empty())) continue;
                if (!firstSeries) o << ",";
                firstSeries = false;
                o << "{\"index\":" << n << ",\"xValues\":" << jsonBinding(ser->xValues)
                  << ",\"values\":" << jsonBinding(ser->values) << "}";
            }
            o << "]}";
        }
        o << "]}";
    }
    o << "\n]}\n";
    return o.str();
}

// ---- the script session ------------------------------------------------------------------------

namespace {

constexpr size_t kMaxScriptLines = 1000000;

// One line of a script; a `modal FORM` line holds the lines of its block up to `end`.
struct Step {
    int lineNo = 0;
    std::vector<std::string> words;
    std::vector<Step> block;
};

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The lines of a message box prompt (CR LF, CR or LF end a line).
std::vector<std::string> promptLines(const std::string& prompt) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r' || prompt[i] == '\n') {
            if (prompt[i] == '\r' && i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += prompt[i];
        }
    }
    return out;
}

std::string boxKind(int32_t buttons) {
    switch (buttons & 7) {
        case 0: return "ok";
        case 1: return "okcancel";
        case 2: return "abortretryignore";
        case 3: return "yesnocancel";
        case 4: return "yesno";
        case 5: return "retrycancel";
        default: return "buttons" + std::to_string(buttons & 7);
    }
}

std::string boxIcon(int32_t buttons) {
    switch (buttons & 0x70) {
        case 0: return "";
        case host::kCritical: return "critical";
        case host::kQuestion: return "question";
        case host::kExclamation: return "exclamation";
        case host::kInformation: return "information";
        default: return "icon" + std::to_string(buttons & 0x70);
    }
}

std::string answerName(int32_t answer) {
    switch (answer) {
        case host::kAnswerOk: return "ok";
        case host::kAnswerCancel: return "cancel";
        case host::kAnswerYes: return "yes";
        case host::kAnswerNo: return "no";
        default: return std::to_string(answer);
    }
}

std::string boxJson(const standin::MessageBox& box) {
    std::string o = "{\"kind\":" + jsonString(boxKind(box.buttons)) + ",\"icon\":" + jsonString(boxIcon(box.buttons)) +
                    ",\"title\":" + jsonString(box.title) + ",\"lines\":[";
    bool first = true;
    for (const auto& l : promptLines(box.prompt)) {
        if (!first) o += ",";
        first = false;
        o += jsonString(l);
    }
    return o + "],\"answer\":" + jsonString(answerName(box.answer)) + "}";
}

bool wordIsBool(const std::string& w, bool& value) {
    const std::string l = lowerAscii(w);
    if (l == "true") value = true;
    else if (l == "false") value = false;
    else return false;
    return true;
}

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
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || n < least || n > most)
        throw std::runtime_error(std::string(what) + " must be a whole number from " + std::to_string(least) + " to " +
                                 std::to_string(most) + ", not '" + text + "'");
    return n;
}

// A run-time error number as the library reports it: any 32-bit number but 0, the host
// language's own (13, 1004 ...) and the automation errors of the database provider, which are
// negative (-2147467259).
int32_t errorNumber(const std::string& text) {
    int64_t n = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || n == 0 || n < INT32_MIN ||
        n > INT32_MAX)
        throw std::runtime_error("the error number of expect-error must be a run-time error number (a whole number "
                                 "from -2147483648 to 2147483647, not 0), not '" + text + "'");
    return static_cast<int32_t>(n);
}

// A run-time error that ended an entry: which entry (Module.member, or the name the script
// called it by), its number and the host language's description.
struct EntryFailure {
    std::string entry;
    int32_t number = 0;
    std::string description;
    std::string line() const {
        return entry + " failed: run-time error " + std::to_string(number) + (description.empty() ? "" : ": " + description);
    }
};

// What the host's own refusals mean (a value a cell or control does not take ...).
std::string hostRefusal(int32_t number) {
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
    return who + ": run-time error " + std::to_string(number) + (what.empty() ? "" : ": " + what);
}

// The steps that run the workbook's code: each takes the error that expect-error announced.
bool runsCode(const std::string& command) {
    for (const char* c : {"call", "type", "set", "click", "show", "close", "open-workbook", "close-workbook", "get", "do",
                          "let"})
        if (command == c) return true;
    return false;
}

struct Command;

class Session {
public:
    Session(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err, const std::string& sourceName)
        : lib_(lib), host_(host), out_(out), err_(err), sourceName_(sourceName) {
        // a script echoes and counts the boxes of its own steps, not those shown before it ran
        boxesSeen_ = boxesChecked_ = host.dialogs.shown.size();
        folders_.push_back(sourceName == "-" ? std::filesystem::path() : std::filesystem::path(sourceName).parent_path());
    }
    ~Session() { releaseObjects(); }

    void run(const std::vector<Step>& steps);
    void runStep(const Step& step);
    void echoBoxes();

    Library& lib_;
    standin::Host& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::string sourceName_;
    bool json_ = false;
    std::optional<int32_t> expectedError_;  // set by expect-error for the next step that runs entries
    int expectedErrorLine_ = 0;
    // The entries that ended through an error during the steps in progress, in the order they
    // ended (a nested step takes its own off the end).
    std::vector<EntryFailure> failures_;
    // Told by the host after each event handler: the handler's entry when it failed.
    void handlerReturned(std::string_view entry);
    std::string called_;  // the entry the step in progress called by name (its outcome is the step's)
    // After a step that runs the workbook's code (`what`: the step as the user reads it; `called`:
    // the entry a call named, whose own error is the step's outcome): every entry that failed
    // during it ends the script, unless expect-error announced its number for one of them.
    void settle(size_t firstFailure, const std::string& what, const std::string& called, int lineNo);
    size_t boxesSeen_ = 0, boxesChecked_ = 0;
    std::map<std::string, std::deque<const Step*>> modalBlocks_;  // by lower-case form name
    std::map<std::string, ZelHandle> objects_;
    std::map<std::string, std::string> classes_;  // class of each object
    std::optional<std::string> modalFailure_;  // a failed line inside a modal block
    // The folders of the scripts being run, the innermost last: an include names its script
    // relative to the folder of the script that holds the line.
    std::vector<std::filesystem::path> folders_;
    std::deque<std::vector<Step>> included_;  // the included scripts' steps (modal blocks point into them)

    standin::Control& control(const std::string& source, const std::string& name);
    // A control the user can reach: shown and enabled.
    standin::Control& usable(const std::string& source, const std::string& name);
    void releaseObjects() noexcept;
    const ZelEntryInfo* member(const std::string& cls, const std::string& name, std::initializer_list<int32_t> kinds);
    ZelHandle object(const std::string& var);
    void print(const ZelValue& v);
    void print(const host::CellValue& v) { out_ << (json_ ? jsonValue(v) : cellText(v)) << "\n"; }
};

using Words = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;
    const char* help;
    size_t minWords, maxWords;  // including the command itself
    void (*act)(Session&, const Step&);
};

void needRange(const std::string& text, host::CellRange& out) {
    auto r = a1::parse(text);
    if (!r) throw std::runtime_error("bad range '" + text + "'");
    out = *r;
}

standin::Control& Session::control(const std::string& source, const std::string& name) {
    if (host_.forms.knows(source)) {
        standin::Form* f = host_.forms.loaded(source);
        if (!f || !f->isVisible()) throw std::runtime_error("the form '" + source + "' is not open");
        standin::Control* c = f->controlNamed(name);
        if (!c) throw std::runtime_error("the form '" + source + "' has no control '" + name + "'");
        return *c;
    }
    auto& s = findSheet(host_, source);
    auto* c = dynamic_cast<standin::Control*>(s.control(name));
    if (!c) throw std::runtime_error("the sheet '" + source + "' has no control '" + name + "'");
    return *c;
}

standin::Control& Session::usable(const std::string& source, const std::string& name) {
    standin::Control& c = control(source, name);
    bool visible = true, enabled = true;
    c.visible(visible);
    c.enabled(enabled);
    if (!visible) throw std::runtime_error("the control '" + name + "' is hidden");
    if (!enabled) throw std::runtime_error("the control '" + name + "' is disabled");
    return c;
}

void Session::releaseObjects() noexcept {
    auto release = reinterpret_cast<void (*)(ZelHandle)>(lib_.symbol("zel_ReleaseHandle"));
    if (release)
        for (auto& [name, h] : objects_) release(h);
    objects_.clear();
}

const ZelEntryInfo* Session::member(const std::string& cls, const std::string& name, std::initializer_list<int32_t> kinds) {
    const auto found = lib_.find(cls + "." + name, kinds);
    return found.empty() ? nullptr : found.front();
}

ZelHandle Session::object(const std::string& var) {
    auto it = objects_.find(var);
    if (it == objects_.end()) throw std::runtime_error("no object named '" + var + "' (create it with new)");
    return it->second;
}

void Session::print(const ZelValue& v) {
    if (json_) {
        out_ << abiJson(v) << "\n";
        return;
    }
    const std::string text = formatValue(v);
    if (!text.empty()) out_ << text << "\n";
}

void Session::handlerReturned(std::string_view entry) {
    std::string description;
    const int32_t number = lib_.lastError(description);
    if (number == 0) return;
    std::string name = lib_.qualifiedName(entry);
    failures_.push_back({name.empty() ? std::string(entry) : name, number, description});
}

void Session::settle(size_t firstFailure, const std::string& what, const std::string& called, int lineNo) {
    if (!called.empty()) {
        std::string description;
        if (const int32_t number = lib_.lastError(description); number != 0)
            failures_.push_back({called, number, description});
    }
    std::vector<EntryFailure> failed(failures_.begin() + static_cast<long>(std::min(firstFailure, failures_.size())),
                                     failures_.end());
    failures_.resize(std::min(firstFailure, failures_.size()));
    const std::optional<int32_t> expected =
        runsCode(what.substr(0, what.find(' '))) ? std::exchange(expectedError_, std::nullopt) : std::nullopt;
    auto told = [&](const EntryFailure& f) {
        // a handler's failure is told with the step that ran it; the outer call's outcome is its own
        return f.line() + (f.entry == called ? "" : " (in a handler run by " + what + ")");
    };
    bool expectedSeen = false;
    std::vector<std::string> unexpected;
    for (const EntryFailure& f : failed) {
        if (expected && !expectedSeen && f.number == *expected) {
            expectedSeen = true;
            err_ << sourceName_ << ":" << lineNo << ": " << told(f) << " (expected)\n";
        } else {
            unexpected.push_back(told(f));
        }
    }
    if (expected && !expectedSeen) {
        const std::string e = "; expected run-time error " + std::to_string(*expected);
        if (unexpected.empty()) throw std::runtime_error((called.empty() ? what : called) + " did not fail" + e);
        unexpected.front() += e;
    }
    if (unexpected.empty()) return;
    for (size_t i = 1; i < unexpected.size(); ++i) err_ << sourceName_ << ":" << lineNo << ": " << unexpected[i] << "\n";
    throw std::runtime_error(unexpected.front());
}

void Session::echoBoxes() {
    for (; boxesSeen_ < host_.dialogs.shown.size(); ++boxesSeen_)
        out_ << "[message] " << boxJson(host_.dialogs.shown[boxesSeen_]) << "\n";
}

std::vector<std::string> argsFrom(const Step& s, size_t first) {
    return std::vector<std::string>(s.words.begin() + static_cast<long>(first), s.words.end());
}

std::string callValueJson(Library& lib, const std::string& name, const std::vector<std::string>& argTexts, bool json) {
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
    auto release = reinterpret_cast<void (*)(ZelHandle)>(s.lib_.symbol("zel_ReleaseHandle"));
    if (release) release(h);
}

// A member of an object: "get" prints a value, "do" runs a procedure, "let" sets a property.
void objectMember(Session& s, const Step& st) {
    const std::string& verb = st.words[0];
    ZelHandle h = s.object(st.words[1]);
    const std::string& cls = s.classes_[st.words[1]];
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (size_t i = 3; i < st.words.size(); ++i) {
        storage.emplace_back();
        args.push_back(parseArgument(st.words[i], storage.back()));
    }
    const int32_t argc = static_cast<int32_t>(args.size());
    if (verb == "let") {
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
        const ZelEntryInfo* e = s.member(cls, st.words[2], {ZEL_ENTRY_MEMBER_NUMBER, ZEL_ENTRY_MEMBER_VALUE});
        if (!e) e = s.member(cls, "get_" + st.words[2], {ZEL_ENTRY_MEMBER_NUMBER, ZEL_ENTRY_MEMBER_VALUE});
        if (!e) throw std::runtime_error(cls + " has no value '" + st.words[2] + "'");
        if (argc != e->argc)
            throw std::runtime_error(cls + "." + st.words[2] + " takes " + std::to_string(e->argc) + " argument(s) (" +
                                     e->arguments + ")");
        ZelValue result{};
        if (e->kind == ZEL_ENTRY_MEMBER_NUMBER) {
            const double d = reinterpret_cast<ZelMemberNumberFn>(s.lib_.symbol(e->name))(h, args.data(), argc);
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
            reinterpret_cast<ZelMemberValueFn>(s.lib_.symbol(e->name))(h, &result, args.data(), argc);
            s.echoBoxes();
            s.print(result);
            s.lib_.release(&result);
        }
    }
}

std::string controlJson(const standin::Control& c) {
    host::CellValue v;
    c.value(v);
    std::string text, caption;
    c.text(text);
    c.caption(caption);
    bool visible = true, enabled = true;
    c.visible(visible);
    c.enabled(enabled);
    int32_t count = 0, index = -1, backColor = 0, style = 0;
    c.listCount(count);
    c.listIndex(index);
    c.backColor(backColor);
    c.style(style);
    std::string o = "{\"name\":" + jsonString(c.name()) + ",\"type\":" + jsonString(c.typeName()) +
                    ",\"value\":" + jsonValue(v) + ",\"text\":" + jsonString(text) + ",\"caption\":" +
                    jsonString(caption) + ",\"visible\":" + (visible ? "true" : "false") +
                    ",\"enabled\":" + (enabled ? "true" : "false") + ",\"backColor\":" + std::to_string(backColor) + ",\"style\":" + std::to_string(style) +
                    ",\"listIndex\":" + std::to_string(index) +
                    ",\"list\":[";
    for (int32_t i = 0; i < count; ++i) {
        std::string item;
        c.listItem(i, 0, item);
        o += (i ? "," : "") + jsonString(item);
    }
    return o + "]}";
}

// What the workbook set on a cell's look: fill colour and pattern, font colour and the line style
// of each border (only what was set; colours as the host's numbers, blue * 65536 + green * 256 + red).
std::string cellFormatJson(const standin::Sheet& sh, int64_t row, int64_t column) {
    auto number = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string("null"); };
    std::string o = "{\"fill\":" + number(sh.interiorColor(row, column)) + ",\"pattern\":" +
                    number(sh.interiorPattern(row, column)) + ",\"fontColor\":" + number(sh.fontColor(row, column)) +
                    ",\"borders\":{";
    static constexpr std::pair<int32_t, const char*> kBorders[] = {
        {host::kAllBorders, "all"}, {5, "diagonalDown"}, {6, "diagonalUp"}, {7, "left"},
        {8, "top"}, {9, "bottom"}, {10, "right"}, {11, "insideVertical"}, {12, "insideHorizontal"}};
    // One object of the borders a property was set on; the weights and colour indexes only where
    // the code set any.
    using BorderProperty = std::optional<int32_t> (standin::Sheet::*)(int64_t, int64_t, int32_t) const;
    auto borders = [&](BorderProperty property) {
        std::string b;
        for (const auto& [index, name] : kBorders)
            if (const auto v = (sh.*property)(row, column, index))
                b += std::string(b.empty() ? "" : ",") + "\"" + name + "\":" + std::to_string(*v);
        return b;
    };
    o += borders(&standin::Sheet::borderLineStyle) + "}";
    if (const std::string w = borders(&standin::Sheet::borderWeight); !w.empty()) o += ",\"borderWeights\":{" + w + "}";
    if (const std::string c = borders(&standin::Sheet::borderColorIndex); !c.empty())
        o += ",\"borderColorIndexes\":{" + c + "}";
    return o + "}";
}

std::string axisJson(const host::AxisScale& a) {
    return "{\"minimum\":" + exactNumber(a.minimumScale) + ",\"maximum\":" + exactNumber(a.maximumScale) +
           ",\"majorUnit\":" + exactNumber(a.majorUnit) + "}";
}

void state(Session& s, const Step& st) {
    const std::string& what = st.words[1];
    auto& out = s.out_;
    auto need = [&](size_t n, const char* usage) {
        if (st.words.size() != n) throw std::runtime_error(std::string("usage: state ") + usage);
    };
    if (what == "app") {
        need(2, "app");
        auto& app = s.host_.workbook->app();
        host::ISheet* active = app.activeSheet();
        out << "{\"activeSheet\":" << (active ? jsonString(active->codeName()) : "null")
            << ",\"screenUpdating\":" << (app.screenUpdating() ? "true" : "false")
            << ",\"enableEvents\":" << (app.enableEvents() ? "true" : "false")
            << ",\"calculation\":" << app.calculation()
            << ",\"workbookClosed\":" << (s.host_.workbook->isClosed() ? "true" : "false") << "}\n";
    } else if (what == "sheet") {
        need(3, "sheet SHEET");
        auto& sh = findSheet(s.host_, st.words[2]);
        int64_t row = 1, column = 1;
        sh.activeCell(row, column);
        const auto o = sh.protectOptions();
        out << "{\"codeName\":" << jsonString(sh.codeName()) << ",\"tabName\":" << jsonString(sh.tabName())
            << ",\"visible\":" << (sh.visible() == -1 ? "true" : "false")
            << ",\"protected\":" << (sh.isProtected() ? "true" : "false") << ",\"protectOptions\":{\"filtering\":"
            << (o.allowFiltering ? "true" : "false") << ",\"sorting\":" << (o.allowSorting ? "true" : "false")
            << ",\"formattingRows\":" << (o.allowFormattingRows ? "true" : "false") << ",\"formattingColumns\":"
            << (o.allowFormattingColumns ? "true" : "false") << "},\"activeCell\":"
            << jsonString(a1::format(host::CellRange{row, column, row, column})) << "}\n";
    } else if (what == "locked") {
        need(4, "locked SHEET RANGE");
        auto& sh = findSheet(s.host_, st.words[2]);
        const host::CellRange r = rangeOf(st.words[3], "print");
        for (int64_t row = r.row1; row <= r.row2; ++row) {
            out << "[";
            for (int64_t col = r.column1; col <= r.column2; ++col) {
                bool locked = true;
                sh.locked(row, col, locked);
                out << (col > r.column1 ? "," : "") << (locked ? "true" : "false");
            }
            out << "]\n";
        }
    } else if (what == "format") {
        need(4, "format SHEET RANGE");
        auto& sh = findSheet(s.host_, st.words[2]);
        const host::CellRange r = rangeOf(st.words[3], "print");
        for (int64_t row = r.row1; row <= r.row2; ++row) {
            out << "[";
            for (int64_t col = r.column1; col <= r.column2; ++col)
                out << (col > r.column1 ? "," : "") << cellFormatJson(sh, row, col);
            out << "]\n";
        }
    } else if (what == "control") {
        need(4, "control SHEET|FORM CONTROL");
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
        out << "{\"name\":" << jsonString(chart->name()) << ",\"xAxis\":" << axisJson(chart->axis(1))
            << ",\"yAxis\":" << axisJson(chart->axis(2)) << ",\"series\":[";
        bool first = true;
        for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
            const standin::Series* ser = chart->series(n);
            if (!ser) continue;
            if (ser->xValues.sheetCodeName.empty() && ser->values.sheetCodeName.empty() && !ser->filtered) continue;
            out << (first ? "" : ",") << "{\"index\":" << n << ",\"filtered\":" << (ser->filtered ? "true" : "false")
                << ",\"xValues\":" << jsonBinding(ser->xValues) << ",\"values\":" << jsonBinding(ser->values) << "}";
            first = false;
        }
        out << "]}\n";
    } else if (what == "forms") {
        need(2, "forms");
        out << "[";
        bool first = true;
        for (const auto& design : s.host_.forms.classes()) {
            standin::Form* f = s.host_.forms.loaded(design.name);
            if (!f) continue;
            out << (first ? "" : ",") << "{\"name\":" << jsonString(f->name()) << ",\"caption\":"
                << jsonString(f->caption()) << ",\"visible\":" << (f->isVisible() ? "true" : "false")
                << ",\"modal\":" << (f->isModal() ? "true" : "false") << "}";
            first = false;
        }
        out << "]\n";
    } else {
        throw std::runtime_error("usage: state app|sheet|locked|format|control|chart|forms ...");
    }
}

struct StepFailure : std::runtime_error {
    StepFailure(int line, const std::string& what) : std::runtime_error(what), lineNo(line) {}
    int lineNo;
};

std::vector<Step> parseScript(std::istream& in);

// How deep included scripts may nest (a script that includes itself ends here).
constexpr size_t kMaxIncludeDepth = 16;

// A range to print: an A1 range, or one whole column ("B:B") from row 1 down to its last filled
// row (nothing when it is empty).
host::CellRange printRange(const standin::Sheet& sheet, const std::string& address) {
    const size_t colon = address.find(':');
    const std::string column = address.substr(0, colon);
    if (colon != std::string::npos && address.substr(colon + 1) == column &&
        column.find_first_of("0123456789") == std::string::npos) {
        if (const auto cell = a1::parse(column + "1")) {
            const int64_t last = sheet.lastFilledRow(cell->column1);
            if (last <= 0) return {1, cell->column1, 0, cell->column1};
            return rangeOf(a1::format({1, cell->column1, last, cell->column1}), "print");
        }
    }
    return rangeOf(address, "print");
}

const Command kCommands[] = {
    {"put", "put SHEET CELL VALUE", "set a cell directly (set-up: no protection, no events; =TRUE / =FALSE: a truth value)", 4, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         if (!a1::parse(st.words[2])) throw std::runtime_error("bad cell address '" + st.words[2] + "'");
         rangeOf(st.words[2], "put");
         sh.put(st.words[2], cellValue(st.words[3]));
     }},
    {"type", "type SHEET CELL VALUE", "type a value as the user does (protection and change handler apply)", 4, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         if (!a1::parse(st.words[2])) throw std::runtime_error("bad cell address '" + st.words[2] + "'");
         if (int32_t e = sh.type(st.words[2], cellValue(st.words[3])); e != 0) {
             const auto r = a1::parse(st.words[2]);
             bool locked = true;
             sh.locked(r->row1, r->column1, locked);
             throw std::runtime_error(
                 refusal(st.words[1] + " " + st.words[2] + " refused the value", e) +
                 (e == host::kErrApplication && sh.isProtected() && locked ? " (the cell is locked and the sheet protected)"
                                                                          : ""));
         }
     }},
    {"select", "select SHEET [RANGE]", "activate a sheet as the user does, and select a range of it", 2, 3,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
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
         int32_t a = w == "yes" ? host::kAnswerYes : w == "no" ? host::kAnswerNo
                   : w == "cancel" ? host::kAnswerCancel : w == "ok" ? host::kAnswerOk : 0;
         if (!a) throw std::runtime_error("unknown answer '" + w + "'");
         s.host_.dialogs.scriptAnswer(a);
     }},
    {"answer-file", "answer-file PATH|--cancel", "the file that the next file choice picks, or its cancel", 2, 2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "--cancel") s.host_.dialogs.scriptFile(std::nullopt);
         else s.host_.dialogs.scriptFile(st.words[1]);
     }},
    {"answer-folder", "answer-folder PATH|--cancel", "the folder that the next folder choice picks, or its cancel", 2,
     2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "--cancel") s.host_.folders.scriptFolder(std::nullopt);
         else s.host_.folders.scriptFolder(st.words[1]);
     }},
    {"call", "call NAME [ARG ...]", "run a procedure or function entry (a sheet button, a formula ...)", 2, SIZE_MAX,
     [](Session& s, const Step& st) {
         s.called_ = st.words[1];
         std::string value = callValueJson(s.lib_, st.words[1], argsFrom(st, 2), s.json_);
         s.echoBoxes();
         if (!value.empty()) s.out_ << value << "\n";
     }},
    {"new", "new VAR CLASS", "create an object of a class (GearData, HobData, ToolShape, ToolTipProfile)", 3, 3,
     [](Session& s, const Step& st) {
         const ZelEntryInfo* e = s.member(st.words[2], "new", {ZEL_ENTRY_CONSTRUCTOR});
         if (!e) throw std::runtime_error("no class named '" + st.words[2] + "'");
         auto fn = reinterpret_cast<ZelConstructorFn>(s.lib_.symbol(e->name));
         if (!fn) throw std::runtime_error(std::string("the library does not export ") + e->name);
         const ZelHandle h = fn();
         if (!h) throw std::runtime_error("the library made no " + st.words[2]);
         if (auto old = s.objects_.find(st.words[1]); old != s.objects_.end()) releaseHandle(s, old->second);
         s.objects_[st.words[1]] = h;
         s.classes_[st.words[1]] = st.words[2];
     }},
    {"let", "let VAR PROPERTY VALUE", "set a property of an object", 4, 4, objectMember},
    {"get", "get VAR MEMBER [ARG ...]", "print a property or function of an object", 3, SIZE_MAX, objectMember},
    {"do", "do VAR MEMBER [ARG ...]", "run a procedure of an object", 3, SIZE_MAX, objectMember},
    {"show", "show FORM [modal]",
     "open a form through its default instance (Initialize runs first), modeless or modal", 2, 3,
     [](Session& s, const Step& st) {
         const bool modal = st.words.size() == 3;
         if (modal && st.words[2] != "modal") throw std::runtime_error("usage: show FORM [modal]");
         host::IForm* f = s.host_.forms.form(st.words[1]);
         if (!f) throw std::runtime_error("no form named '" + st.words[1] + "'");
         if (f->isLoaded()) {
             if (int32_t e = f->show(modal); e != 0)
                 throw std::runtime_error(refusal("the form " + st.words[1] + " cannot be shown", e));
         }
         s.echoBoxes();
     }},
    {"modal", "modal FORM ... end", "the lines up to `end` run inside the next modal Show of FORM", 2, 2,
     [](Session& s, const Step& st) {
         if (!s.host_.forms.knows(st.words[1])) throw std::runtime_error("no form named '" + st.words[1] + "'");
         s.modalBlocks_[lowerAscii(st.words[1])].push_back(&st);
     }},
    {"set", "set FORM|SHEET CONTROL VALUE", "enter a value into a control as the user does", 4, 4,
     [](Session& s, const Step& st) {
         standin::Control& c = s.usable(st.words[1], st.words[2]);
         host::CellValue v = cellValue(st.words[3]);
         bool b = false;
         const std::string& type = c.typeName();
         if (c.isToggle() && wordIsBool(st.words[3], b)) {
             v = host::CellValue::ofBoolean(b);
         } else if (type == "TextBox" || type == "ComboBox" || type == "ListBox") {
             // what the user types into a box is text
             const std::string& w = st.words[3];
             v = host::CellValue::ofText(!w.empty() && w[0] == '\'' ? w.substr(1) : w);
         }
         if (int32_t e = c.enter(v); e != 0) throw std::runtime_error(refusal("the control " + st.words[2] + " refused the value", e));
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
         if (st.words[1] == "events") app.setEnableEvents(onOff(st.words[2]));
         else if (st.words[1] == "screen-updating") app.setScreenUpdating(onOff(st.words[2]));
         else throw std::runtime_error("usage: app events|screen-updating on|off");
     }},
    {"print", "print SHEET RANGE",
     "print a range's values as the workbook shows them, one row a line, tab-separated (B:B: column B down to its "
     "last filled row)",
     3, 3,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         const host::CellRange r = printRange(sh, st.words[2]);
         for (int64_t row = r.row1; row <= r.row2; ++row) {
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
    {"format", "format text|json", "how print, call and get show values: json keeps a number's exact value and tells \"12.5\" from 12.5 and \"\" from null", 2,
     2,
     [](Session& s, const Step& st) {
         if (st.words[1] == "json") s.json_ = true;
         else if (st.words[1] == "text") s.json_ = false;
         else throw std::runtime_error("usage: format text|json");
     }},
    {"state", "state app|sheet SHEET|locked SHEET RANGE|format SHEET RANGE|control SOURCE CONTROL|chart SHEET CHART|forms",
     "print the host's state as JSON", 2, 4, state},
    {"plot", "plot SHEET CHART [FILE.svg]",
     "draw a chart (its name or number) as SVG, as the workbook holds it: into FILE.svg, else printed; refused when it has nothing to draw", 3, 4,
     [](Session& s, const Step& st) {
         auto& sh = findSheet(s.host_, st.words[1]);
         standin::Chart* chart = findChart(sh, st.words[2]);
         if (!chart) throw std::runtime_error("the sheet '" + st.words[1] + "' has no chart '" + st.words[2] + "'");
         if (st.words.size() == 4 && !svgFileName(st.words[3]))
             throw std::runtime_error("the picture's file name must end in .svg: " + st.words[3]);
         if (!chartFilled(*s.host_.workbook, *chart))
             throw std::runtime_error("the chart '" + chart->name() + "' of " + sh.codeName() +
                                      " has nothing to draw: no shown series holds a point with numbers in X and Y "
                                      "(calculate its process first, or show its series)");
         const std::string svg = chartSvg(*s.host_.workbook, sh, *chart);
         if (st.words.size() == 3) {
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
     [](Session& s, const Step& st) {
         writeFileWhole(st.words[1], workbookJson(*s.host_.workbook));
     }},
    {"new-database", "new-database FILE", "bring a new, empty database file (for the paths in K24 and K27 of wsMenu)", 2,
     2, [](Session&, const Step& st) { createEmptyDatabase(st.words[1]); }},
    {"include", "include FILE",
     "run the lines of another script here (FILE relative to the folder of the script that names it)", 2, 2,
     [](Session& s, const Step& st) {
         if (s.folders_.size() > kMaxIncludeDepth)
             throw std::runtime_error("include nests more than " + std::to_string(kMaxIncludeDepth) + " scripts deep");
         const std::filesystem::path file = s.folders_.back() / st.words[1];
         std::error_code ec;
         if (std::filesystem::is_directory(file, ec)) throw std::runtime_error("cannot include " + file.string() + ": it is a directory");
         std::ifstream in(file);
         if (!in) throw std::runtime_error("cannot read " + file.string());
         s.folders_.push_back(file.parent_path());
         try {
             s.included_.push_back(parseScript(in));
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
         const size_t shown = s.host_.dialogs.shown.size() - s.boxesChecked_;
         s.boxesChecked_ = s.host_.dialogs.shown.size();
         if (shown != n)
             throw std::runtime_error("expected " + std::to_string(n) + " message box(es), saw " + std::to_string(shown));
     }},
    {"expect-error", "expect-error N",
     "the next step that runs entries (call, type, set, click ...) must end with run-time error N, or run a handler "
     "that does (then reported as expected); N may be negative (-2147467259: the database provider)",
     2, 2,
     [](Session& s, const Step& st) {
         if (s.expectedError_) throw std::runtime_error("expect-error is already waiting for a step that runs an entry");
         s.expectedError_ = errorNumber(st.words[1]);
         s.expectedErrorLine_ = st.lineNo;
     }},
};

const Command* findCommand(const std::string& name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

void Session::runStep(const Step& st) {
    const Command* c = findCommand(st.words[0]);
    if (!c) throw StepFailure(st.lineNo, "unknown command '" + st.words[0] + "'");
    if (st.words.size() < c->minWords || st.words.size() > c->maxWords)
        throw StepFailure(st.lineNo, std::string("usage: ") + c->usage);
    const size_t firstFailure = failures_.size();
    // a step inside a modal block runs while the outer step's call is in progress
    const std::string outerCalled = std::exchange(called_, std::string());
    try {
        c->act(*this, st);
        // the step as the user reads it: its command and what it acts on
        std::string what = st.words[0];
        for (size_t i = 1; i < std::min<size_t>(st.words.size(), 3); ++i) what += " " + st.words[i];
        if (runsCode(st.words[0])) settle(firstFailure, what, std::exchange(called_, std::string()), st.lineNo);
        else if (failures_.size() > firstFailure) settle(firstFailure, what, "", st.lineNo);
    } catch (const StepFailure&) {
        failures_.resize(std::min(firstFailure, failures_.size()));
        called_ = outerCalled;
        throw;
    } catch (const std::exception& e) {
        failures_.resize(std::min(firstFailure, failures_.size()));
        called_ = outerCalled;
        throw StepFailure(st.lineNo, e.what());
    }
    called_ = outerCalled;
    if (modalFailure_) {
        std::string what = *modalFailure_;
        modalFailure_.reset();
        throw StepFailure(st.lineNo, what);
    }
}

void Session::run(const std::vector<Step>& steps) {
    for (const auto& st : steps) {
        runStep(st);
        host_.forms.collectClosed();  // back at the top: no entry holds a closed form
    }
}

// Reads the script into steps; `modal FORM` takes the lines up to its `end`.
std::vector<Step> parseScript(std::istream& in) {
    std::vector<Step> top;
    std::vector<std::vector<Step>*> open{&top};
    std::vector<int> openedAt;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (static_cast<size_t>(++lineNo) > kMaxScriptLines) throw StepFailure(lineNo, "script too long");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // a UTF-8 byte-order mark before the first line (as some editors save a text) is no part of it
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        Step st;
        st.lineNo = lineNo;
        try {
            st.words = words(line);
        } catch (const std::exception& e) {
            throw StepFailure(lineNo, e.what());
        }
        if (st.words.empty() || st.words[0][0] == '#') continue;
        if (st.words[0] == "end" && st.words.size() == 1) {
            if (open.size() == 1) throw StepFailure(lineNo, "`end` without `modal`");
            open.pop_back();
            openedAt.pop_back();
            continue;
        }
        open.back()->push_back(std::move(st));
        if (open.back()->back().words[0] == "modal") {
            open.push_back(&open.back()->back().block);
            openedAt.push_back(lineNo);
        }
    }
    if (open.size() > 1) throw StepFailure(openedAt.back(), "`modal` without `end`");
    return top;
}

}  // namespace

std::string scriptHelp() {
    std::string out;
    for (const auto& c : kCommands) {
        std::string usage = c.usage;
        out += "  " + usage;
        out += usage.size() < 38 ? std::string(38 - usage.size(), ' ') : std::string("\n") + std::string(40, ' ');
        out += std::string(c.help) + "\n";
    }
    return out;
}

ScriptResult runScript(Library& lib, standin::Host& host, std::istream& in, std::ostream& out, std::ostream& err,
                       const std::string& sourceName) {
    Session session(lib, host, out, err, sourceName);
    auto previousModal = host.forms.onModal;
    auto previousHandlerReturn = host.onHandlerReturn;
    host.onHandlerReturn = [&session](std::string_view entry) { session.handlerReturned(entry); };
    // The user's part inside a modal Show: the next block queued for that form, line by line,
    // while the form stays open; without one the user closes the form at once.
    host.forms.onModal = [&session](standin::Form& form) {
        auto& queue = session.modalBlocks_[lowerAscii(form.name())];
        if (queue.empty()) {
            session.out_ << "[form] " << form.name() << " closed: no modal block in the script\n";
            return;
        }
        const Step* block = queue.front();
        queue.pop_front();
        const auto& lines = block->block;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Step& st = lines[i];
            if (session.modalFailure_) break;
            if (!form.isLoaded() || !form.isVisible()) {
                session.out_ << "[form] " << form.name() << " closed; " << lines.size() - i
                             << " line(s) of its modal block skipped\n";
                break;
            }
            try {
                session.runStep(st);
            } catch (const StepFailure& e) {
                session.modalFailure_ = "line " + std::to_string(e.lineNo) + " (in the modal block of " + form.name() +
                                        "): " + e.what();
            }
        }
    };
    ScriptResult result;
    std::vector<Step> steps;  // outlives the session's modal blocks, which point into it
    try {
        steps = parseScript(in);
        session.run(steps);
        for (const auto& [form, queue] : session.modalBlocks_)
            if (!queue.empty())
                throw StepFailure(queue.front()->lineNo,
                                  "the form '" + queue.front()->words[1] + "' was never shown modal");
    } catch (const StepFailure& e) {
        session.echoBoxes();
        err << sourceName << ":" << e.lineNo << ": " << e.what() << "\n";
        result = {1, e.what()};
    } catch (const std::exception& e) {
        session.echoBoxes();
        err << sourceName << ": " << e.what() << "\n";
        result = {1, e.what()};
    }
    session.echoBoxes();
    host.forms.onModal = previousModal;
    host.onHandlerReturn = previousHandlerReturn;
    if (result.status == 0 && in.bad()) {
        err << sourceName << ": cannot read the script\n";
        return {1, "cannot read the script"};
    }
    if (result.status == 0 && session.expectedError_) {
        const std::string message = "expect-error " + std::to_string(*session.expectedError_) +
                                    " was not followed by a step that runs an entry (call, type, set, click ...)";
        err << sourceName << ":" << session.expectedErrorLine_ << ": " << message << "\n";
        return {1, message};
    }
    if (result.status == 0) {
        // an answer that no question took: the script expected a question the workbook never asked
        std::string unused;
        auto count = [&](size_t n, const char* what) {
            if (n > 0) unused += (unused.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        count(host.dialogs.pendingAnswers(), "answer(s) (answer)");
        count(host.dialogs.pendingFiles(), "file choice(s) (answer-file)");
        count(host.folders.pendingFolders(), "folder choice(s) (answer-folder)");
        if (!unused.empty()) {
            const std::string message = "scripted " + unused + " left unused: no question or choice came for them";
            err << sourceName << ": " << message << "\n";
            return {1, message};
        }
    }
    return result;
}

}  // namespace zel::cli
