// The in-memory spreadsheet host of this machine: the other side of zelcore/host.hpp, used by
// the tests and by zelwork. It knows nothing of the library's internals; it reaches the library
// only through the C entries (zelcore.h), which it is handed as function pointers.
// This header gathers its parts; a file that needs one part may include that header alone.
#pragma once

#include "standin/application.hpp"
#include "standin/charts.hpp"
#include "standin/controls.hpp"
#include "standin/dialogs.hpp"
#include "standin/forms.hpp"
#include "standin/formulas.hpp"
#include "standin/host.hpp"
#include "standin/limits.hpp"
#include "standin/lists.hpp"
#include "standin/sheet.hpp"
#include "standin/workbook.hpp"
