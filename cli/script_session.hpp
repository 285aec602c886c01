// A `zelwork run` session: the state a script works on while its lines run — the library and the
// host it plays on, its output streams, the objects made with `new`, the modal blocks waiting for
// their form's Show, the scripts it included, the message boxes echoed and counted so far, and the
// run-time errors of the entries that ended through one during the step in progress. The session
// runs each step through the command table it is given and settles it: an entry's failure is told
// on the error stream and fails the step unless expect-error announced its number; so does a
// refusal among the boxes the step showed (refusalLine), unless expect-refusal announced it. A failed line
// is a StepFailure with its line number (a command's std::runtime_error becomes one); the script
// itself read into steps (parseScript) fails the same way on an unclosed quote or an unmatched
// `modal` / `end`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/library.hpp"
#include "standin/limits.hpp"
#include "standin/standin.hpp"
#include "zelcore/host.hpp"
#include "zelcore/zelcore.h"

namespace zel::cli {

// One line of a script; a `modal FORM` line holds the lines of its block up to `end`. A step
// frees its nested blocks without recursion, however deep they nest.
struct Step {
    int lineNo = 0;
    std::vector<std::string> words;
    std::vector<Step> block;

    Step() = default;
    Step(Step&&) noexcept = default;
    Step& operator=(Step&&) noexcept = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step();
};

// A line of the script that failed: its number and why.
struct StepFailure : std::runtime_error {
    StepFailure(int line, const std::string& what) : std::runtime_error(what), lineNo(line) {}
    int lineNo;
};

// What a run may read as scripts: the script with every script it includes (an include read again
// counts again), in bytes and in lines, and the bytes of one line. Generous for any script written
// by hand or made (the demo's job is some ten thousand bytes); they stop a stream without end
// (`run /dev/zero`, a feeding program gone wrong) before it takes the machine's memory. A named
// pipe or the standard input is read as a stream like a file, within the same bounds.
inline constexpr uint64_t kMaxScriptBytes = 8 * 1024 * 1024;
inline constexpr uint64_t kMaxScriptLines = 1'000'000;
inline constexpr size_t kMaxLineBytes = 1024 * 1024;
// How deep `modal` blocks may nest in one script: far beyond any user's part (a form opened from
// a form some levels deep), and as deep as the host lets modal Shows nest.
inline constexpr size_t kMaxModalNesting = static_cast<size_t>(standin::kMaxEventDepth);

// The bytes and lines read as scripts so far in a run.
struct ScriptReading {
    uint64_t bytes = 0;
    uint64_t lines = 0;
};

// Reads the script into steps; `modal FORM` takes the lines up to its `end`. What it reads counts
// into `reading`; a line or a run's scripts beyond the bounds above, or a `modal` block nested
// deeper than kMaxModalNesting, fail with the line's number. A line ends at a line feed, a
// carriage return before it (or before the end of the script) being no part of the line.
std::vector<Step> parseScript(std::istream& in, ScriptReading& reading);

// A run-time error that ended an entry: which entry (Module.member, or the name the script
// called it by), its number and the host language's description.
struct EntryFailure {
    std::string entry;
    int32_t number = 0;
    std::string description;
    std::string line() const {
        return entry + " failed: run-time error " + std::to_string(number) +
               (description.empty() ? "" : ": " + description);
    }
};

class Session;

// A script command: its name, its usage and help (as `zelwork --help` lists them), how many words
// it takes (including the command itself) and what it does; it fails by throwing
// std::runtime_error.
struct Command {
    const char* name;
    const char* usage;
    const char* help;
    size_t minWords, maxWords;  // including the command itself
    void (*act)(Session&, const Step&);
};

// A word with its ASCII letters in lower case (form names and truth words are matched so).
std::string lowerAscii(std::string s);

// A sheet of the host by its code name or tab name; throws std::runtime_error when none.
standin::Sheet& findSheet(standin::Host& host, const std::string& name);

class Session {
public:
    Session(Library& lib, standin::Host& host, std::span<const Command> commands, std::ostream& out, std::ostream& err,
            const std::string& sourceName);
    ~Session() { releaseObjects(); }

    void run(const std::vector<Step>& steps);
    void runStep(const Step& step);
    void echoBoxes();

    Library& lib_;
    standin::Host& host_;
    std::span<const Command> commands_;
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
    // The boxes judged so far for a refusal (the steps of a modal block judge theirs first), and
    // the line of an expect-refusal waiting for a step that runs the workbook's code.
    size_t boxesJudged_ = 0;
    std::optional<int> expectedRefusalLine_;
    // After a step: a refusal among the boxes it showed ends the script (a std::runtime_error
    // naming the refusal's first line), unless expect-refusal announced one for it (then its echoed box
    // is all it tells); a step that
    // runs code after expect-refusal and shows none fails the same way.
    void judgeRefusals(const std::string& what, bool runsCode);
    std::map<std::string, std::deque<const Step*>> modalBlocks_;  // by lower-case form name
    // Queues a `modal FORM` step's block for the next modal Show of its form; the block of that
    // Show, taken off the queue (nullptr when the script holds none).
    void queueModalBlock(const Step& modal);
    const Step* nextModalBlock(const std::string& form);
    std::map<std::string, ZelHandle> objects_;
    std::map<std::string, std::string> classes_;  // class of each object
    std::optional<std::string> modalFailure_;     // a failed line inside a modal block
    // The folders of the scripts being run, the innermost last: an include names its script
    // relative to the folder of the script that holds the line.
    std::vector<std::filesystem::path> folders_;
    std::deque<std::vector<Step>> included_;  // the included scripts' steps (modal blocks point into them)
    ScriptReading reading_;                   // what the run's scripts took so far

    standin::Control& control(const std::string& source, const std::string& name);
    // A control the user can reach: shown and enabled.
    standin::Control& usable(const std::string& source, const std::string& name);
    void releaseObjects() noexcept;
    const ZelEntryInfo* member(const std::string& cls, const std::string& name, std::initializer_list<int32_t> kinds);
    ZelHandle object(const std::string& var);
    void print(const ZelValue& v);
    void print(const host::CellValue& v);
};

}  // namespace zel::cli
