// zelwork's scripts: a small line-based language that plays the user's part on the workbook.
//
//   # a comment; blank lines are skipped
//   put SHEET CELL VALUE      set a cell directly (test set-up: no protection, no events)
//   type SHEET CELL VALUE     type a value as the user does (protection and change handler apply)
//   answer yes|no|cancel|ok   the answer to the next question box
//   folder PATH|cancel        the answer to the next folder choice (a folder inside the
//                             workbook's folder, which is the current directory)
//   call NAME [ARG ...]       run a procedure or function entry (NAME as for `formula`)
//   print SHEET RANGE         print the values of a range, one row a line, tab-separated
//   save FILE                 save the whole workbook (values, chart series) as JSON
//   expect-boxes N            fail unless exactly N message boxes were shown since the last check
//
// SHEET is a code name (wsChamferZ) or a tab name. VALUE and ARG: a number when it reads as one,
// ' forces text, "" is the empty value. Message boxes are echoed as "[message] ..." lines.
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

// The workbook as JSON: every sheet with its filled cells and its charts' series bindings.
std::string workbookJson(const standin::Workbook& workbook);

// Calls an entry of the catalogue by name with text arguments; returns a line for the user
// (the value of a function, empty for a procedure), or throws std::runtime_error.
std::string callEntry(Library& lib, const std::string& name, const std::vector<std::string>& args);

}  // namespace zel::cli
