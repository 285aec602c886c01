// The commands of zelwork's scripts, in one table: each command's name, its usage and help (what
// `zelwork --help` lists), how many words it takes and what it does with the session's library
// and host. A command checks its own words and refuses a wrong one, a sheet, form, control, chart
// or object that does not exist, a range over a million cells, or a value the host refuses, by
// throwing std::runtime_error with the message the user reads; the session makes that the failure
// of its line. Also `call`'s own work, an entry of the library called by name with text
// arguments, which the demo uses as well.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/library.hpp"
#include "cli/script_session.hpp"

namespace zel::cli {

// Every script command, in the order `zelwork --help` lists them.
std::span<const Command> scriptCommands();

// Calls an entry of the catalogue by name with text arguments; returns a line for the user
// (the value of a function, empty for a procedure), or throws std::runtime_error.
std::string callEntry(Library& lib, const std::string& name, const std::vector<std::string>& args);

}  // namespace zel::cli
