#include "cli/script_session.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

#include "cli/script_state.hpp"
#include "cli/values.hpp"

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

// The steps that run the workbook's code: each takes the error that expect-error announced.
bool runsCode(const std::string& command) {
    for (const char* c :
         {"call", "type", "set", "click", "show", "close", "open-workbook", "close-workbook", "get", "do", "let"})
        if (command == c) return true;
    return false;
}

// Reads one line (up to a line feed, which is not kept, nor a carriage return before it or before
// the end of the stream) into `line`, within the bounds of a line and of the run's scripts; false
// at the end of the stream with nothing read. `lineNo` is the line's number for a failure.
bool readLine(std::istream& in, std::string& line, ScriptReading& reading, int lineNo) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        in.setstate(std::ios::badbit);
        return false;
    }
    bool any = false;
    // Each pass takes one byte of the stream or ends; the bounds end it within kMaxScriptBytes.
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (++reading.bytes > kMaxScriptBytes)
            throw StepFailure(lineNo,
                              "the script is too long: the run's scripts (this one and those it includes) "
                              "may hold at most " +
                                  std::to_string(kMaxScriptBytes) + " bytes");
        if (c == '\n') return true;
        if (c == '\r') {
            const int next = buffer->sgetc();
            if (next == '\n' || next == std::char_traits<char>::eof()) continue;
        }
        if (line.size() >= kMaxLineBytes)
            throw StepFailure(
                lineNo, "the line is too long: a line may hold at most " + std::to_string(kMaxLineBytes) + " bytes");
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

Step::~Step() {
    // The nested blocks are taken apart level by level: each step is destroyed with its block
    // already emptied, so no destructor runs another one's.
    if (block.empty()) return;
    std::vector<Step> pending = std::move(block);
    while (!pending.empty()) {
        Step last = std::move(pending.back());
        pending.pop_back();
        for (Step& inner : last.block) pending.push_back(std::move(inner));
        last.block.clear();
    }
}

std::vector<Step> parseScript(std::istream& in, ScriptReading& reading) {
    std::vector<Step> top;
    std::vector<std::vector<Step>*> open{&top};
    std::vector<int> openedAt;
    std::string line;
    int lineNo = 0;
    while (readLine(in, line, reading, lineNo + 1)) {
        ++lineNo;
        if (++reading.lines > kMaxScriptLines)
            throw StepFailure(lineNo,
                              "the script is too long: the run's scripts (this one and those it includes) "
                              "may hold at most " +
                                  std::to_string(kMaxScriptLines) + " lines");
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
        if (st.words[0] == "modal" && open.size() > kMaxModalNesting)
            throw StepFailure(lineNo, "`modal` blocks nest too deep: at most " + std::to_string(kMaxModalNesting) +
                                          " may nest one inside another");
        open.back()->push_back(std::move(st));
        if (open.back()->back().words[0] == "modal") {
            open.push_back(&open.back()->back().block);
            openedAt.push_back(lineNo);
        }
    }
    if (open.size() > 1) throw StepFailure(openedAt.back(), "`modal` without `end`");
    return top;
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

standin::Sheet& findSheet(standin::Host& host, const std::string& name) {
    for (auto& s : host.workbook->sheets())
        if (s->codeName() == name || s->tabName() == name) return *s;
    throw std::runtime_error("no sheet '" + name + "'");
}

Session::Session(Library& lib, standin::Host& host, std::span<const Command> commands, std::ostream& out,
                 std::ostream& err, const std::string& sourceName)
    : lib_(lib), host_(host), commands_(commands), out_(out), err_(err), sourceName_(sourceName) {
    // a script echoes and counts the boxes of its own steps, not those shown before it ran
    boxesSeen_ = boxesChecked_ = boxesJudged_ = host.dialogs.shown.size();
    folders_.push_back(sourceName == "-" ? std::filesystem::path() : std::filesystem::path(sourceName).parent_path());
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

const ZelEntryInfo* Session::member(const std::string& cls, const std::string& name,
                                    std::initializer_list<int32_t> kinds) {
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

void Session::print(const host::CellValue& v) { out_ << (json_ ? jsonValue(v) : cellText(v)) << "\n"; }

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
    for (size_t i = 1; i < unexpected.size(); ++i)
        err_ << sourceName_ << ":" << lineNo << ": " << unexpected[i] << "\n";
    throw std::runtime_error(unexpected.front());
}

void Session::judgeRefusals(const std::string& what, bool runsCode) {
    const auto& shown = host_.dialogs.shown;
    const size_t first = boxesJudged_;
    std::string refused;
    for (; boxesJudged_ < shown.size(); ++boxesJudged_) {
        if (!refused.empty()) continue;
        refused = refusalLine(shown[boxesJudged_]);
        // a box of the stop line alone closes the check's box before it: the refusal's words are its
        if (!refused.empty() && shown[boxesJudged_].prompt == refused && boxesJudged_ > first) {
            const std::string& before = shown[boxesJudged_ - 1].prompt;
            if (const std::string words = before.substr(0, before.find_first_of("\r\n")); !words.empty())
                refused = words;
        }
    }
    const std::optional<int> expected = runsCode ? std::exchange(expectedRefusalLine_, std::nullopt) : std::nullopt;
    if (expected && refused.empty()) throw std::runtime_error(what + " was not refused; expected a refusal");
    // an expected refusal is the script's own: its box, echoed, is all it tells
    if (refused.empty() || expected) return;
    echoBoxes();
    throw std::runtime_error("refused: " + refused);
}

void Session::echoBoxes() {
    for (; boxesSeen_ < host_.dialogs.shown.size(); ++boxesSeen_)
        out_ << "[message] " << boxJson(host_.dialogs.shown[boxesSeen_]) << "\n";
}

void Session::queueModalBlock(const Step& modal) { modalBlocks_[lowerAscii(modal.words[1])].push_back(&modal); }

const Step* Session::nextModalBlock(const std::string& form) {
    auto& queue = modalBlocks_[lowerAscii(form)];
    if (queue.empty()) return nullptr;
    const Step* block = queue.front();
    queue.pop_front();
    return block;
}

void Session::runStep(const Step& st) {
    const Command* c = nullptr;
    for (const Command& command : commands_)
        if (st.words[0] == command.name) {
            c = &command;
            break;
        }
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
        if (runsCode(st.words[0]))
            settle(firstFailure, what, std::exchange(called_, std::string()), st.lineNo);
        else if (failures_.size() > firstFailure)
            settle(firstFailure, what, "", st.lineNo);
        judgeRefusals(what, runsCode(st.words[0]));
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

}  // namespace zel::cli
