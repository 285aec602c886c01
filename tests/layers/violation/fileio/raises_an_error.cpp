// The writer of whole files reaching into the engine's runtime: refused (it sits below the engine
// and zelwork alike and includes itself only).
#include "core/errors.hpp"
#include "fileio/whole_file.hpp"
