/*
 * Runs a whole script and builds the help text from the command table. runScript makes a Session
 * and swaps in the host's modal and handler-return hooks, so that a modal Show plays the session's
 * queued block and handler returns reach the session. It then parses and runs the steps and
 * restores both hooks. After the run it checks, in order, for a modal block never used, a failed
 * read of the stream, a waiting expect-error or expect-refusal, and scripted answers that no
 * question took. The first of these ends the run with status 1 and a message on the error stream.
 */
#include "cli/script.hpp"

#include <istream>
#include <ostream>
#include <vector>

#include "cli/script_commands.hpp"
#include "cli/script_session.hpp"

namespace zel::cli {

std::string scriptHelp() {
    std::string out;
    for (const auto& c : scriptCommands()) {
        std::string usage = c.usage;
        out += "  " + usage;
        // Pads the usage to column 40 (two spaces plus 38). For example, "put SHEET CELL VALUE"
        // has 20 characters, so it gets 18 spaces. A usage of 38 characters or more puts its help
        // on the next line, indented 40.
        out += usage.size() < 38 ? std::string(38 - usage.size(), ' ') : std::string("\n") + std::string(40, ' ');
        out += std::string(c.help) + "\n";
    }
    return out;
}

ScriptResult runScript(Library& lib, standin::Host& host, std::istream& in, std::ostream& out, std::ostream& err,
                       const std::string& sourceName) {
    Session session(lib, host, scriptCommands(), out, err, sourceName);
    // The host's hooks are saved and put back after the run, because the lambdas below capture the
    // session by reference and must not be called once it is gone.
    auto previousModal = host.forms.onModal;
    auto previousHandlerReturn = host.onHandlerReturn;
    host.onHandlerReturn = [&session](std::string_view entry) { session.handlerReturned(entry); };
    // The user's part inside a modal Show: the next block queued for that form, line by line,
    // while the form stays open; without one the user closes the form at once.
    host.forms.onModal = [&session](standin::Form& form) {
        const Step* block = session.nextModalBlock(form.name());
        if (!block) {
            session.out_ << "[form] " << form.name() << " closed: no modal block in the script\n";
            return;
        }
        const auto& lines = block->block;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Step& st = lines[i];
            // After one line of the block fails, the rest are skipped. The failure is recorded in
            // modalFailure_ with its line number and the form's name, instead of leaving the hook
            // as an exception.
            if (session.modalFailure_) break;
            // This is checked before every line because an earlier line may close the form. The
            // count includes the current line: for a block of 5 lines whose form closed at i = 2,
            // it reports 3 lines skipped.
            if (!form.isLoaded() || !form.isVisible()) {
                session.out_ << "[form] " << form.name() << " closed; " << lines.size() - i
                             << " line(s) of its modal block skipped\n";
                break;
            }
            try {
                session.runStep(st);
            } catch (const StepFailure& e) {
                session.modalFailure_ =
                    "line " + std::to_string(e.lineNo) + " (in the modal block of " + form.name() + "): " + e.what();
            }
        }
    };
    ScriptResult result;
    std::vector<Step> steps;  // outlives the session's modal blocks, which point into it
    try {
        steps = parseScript(in, session.reading_);
        session.run(steps);
        // Every form's queue must be empty after the run. The first block left over fails at its
        // own line, and words[1] is the FORM of its `modal FORM` line.
        for (const auto& [form, queue] : session.modalBlocks_)
            if (!queue.empty())
                throw StepFailure(queue.front()->lineNo,
                                  "the form '" + queue.front()->words[1] + "' was never shown modal");
    } catch (const StepFailure& e) {
        // Boxes shown before the failure are echoed first, so the output shows them ahead of the
        // error message.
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
    // The stream is checked only after a successful run, because a read failure can cut the script
    // short without any step failing.
    if (result.status == 0 && in.bad()) {
        err << sourceName << ": cannot read the script\n";
        return {1, "cannot read the script"};
    }
    // An expect-error still waiting at the end was taken by no step, and it is reported at its own
    // line.
    if (result.status == 0 && session.expectedError_) {
        const std::string message = "expect-error " + std::to_string(*session.expectedError_) +
                                    " was not followed by a step that runs an entry (call, type, set, click ...)";
        err << sourceName << ":" << session.expectedErrorLine_ << ": " << message << "\n";
        return {1, message};
    }
    if (result.status == 0 && session.expectedRefusalLine_) {
        const std::string message =
            "expect-refusal was not followed by a step that runs an entry (call, type, set, click ...)";
        err << sourceName << ":" << *session.expectedRefusalLine_ << ": " << message << "\n";
        return {1, message};
    }
    if (result.status == 0) {
        // an answer that no question took: the script expected a question the workbook never asked
        std::string unused;
        // Joins the non-zero counts with ", ". For example, 2 answers and 1 folder give "2
        // answer(s) (answer), 1 folder choice(s) (answer-folder)".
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
