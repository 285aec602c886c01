// zelwork's scripts: a small line-based language that plays the user's part on the workbook.
// One command a line (see scriptHelp, which `zelwork --help` prints); # starts a comment.
// SHEET is a code name (wsChamferZ) or a tab name; FORM a form's name. VALUE and ARG: a number
// when it reads as one, ' forces text (' alone is the empty text), "" is the empty value, =TRUE
// and =FALSE a truth value (as the formula typed into a cell gives).
// `modal FORM` ... `end` holds lines that run inside the next modal Show of FORM, while the form
// stays open; a form shown modal without such a block is closed by the user at once.
// Message boxes are echoed as "[message] {JSON}" lines with their kind, icon, title, lines and
// answer.
// An entry that ends through a run-time error (also a change handler run by `type`) is reported
// on the error stream with the error's number and description, and ends the script as a failed
// step unless expect-error announced that number. A refusal (a box whose last line stops the work,
// refusalLine) ends it the same way, its first line on the error stream, unless expect-refusal
// announced it.
// Here a script is run whole: its lines read, played in a session (script_session) through the
// command table (script_commands; the JSON they print of the host: script_state), the modal
// blocks handed to the forms shown modal, and the end checked — a modal block never used, an
// expect-error that no step took, a scripted answer or choice that no question took all fail
// the run, as a failed line does; every failure is told on the error stream.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

struct ScriptResult {
    int status = 0;  // 0 ok, 1 a step failed
    std::string error;
};

// Runs the script's lines against the host (already connected to the library).
ScriptResult runScript(Library& lib, standin::Host& host, std::istream& in, std::ostream& out, std::ostream& err,
                       const std::string& sourceName);

// The script commands, one line each with its usage and what it does.
std::string scriptHelp();

}  // namespace zel::cli
