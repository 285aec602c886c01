// The cell formulas of the in-memory workbook: a cell computed from its source cells, by a
// formula function of the library or as a reference, and how the workbook reaches those
// functions. A source cell that cannot be read gives #REF!, an error in a source passes on, a
// function the library lacks gives #NAME?, a reference of other than one cell #VALUE!.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zelcore/zelcore.h"

namespace zel::standin {

// One cell of a sheet, by its sheet's code name.
struct CellRef {
    std::string sheetCodeName;
    int64_t row = 1, column = 1;
};

// A cell that the workbook fills by a formula: a formula function of the library (its exported
// name) called with the values of the argument cells, as a spreadsheet passes cell values to a
// formula function; or, without a function, a reference that shows its one argument cell as the
// cell holds it (an empty cell shows empty). The argument cells are the formula's sources.
struct FormulaCell {
    CellRef cell;
    std::string function;
    std::vector<CellRef> arguments;
};

// How the workbook's formulas reach the library: the formula entry of an exported name
// (nullptr when there is none) and the release of the values the entries return.
struct FormulaFunctions {
    std::function<ZelFormulaFn(std::string_view exportName)> find = nullptr;
    void (*release)(ZelValue*) = nullptr;
};

}  // namespace zel::standin
