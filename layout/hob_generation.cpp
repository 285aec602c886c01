#include "layout/hob_generation.hpp"

#include "core/checked.hpp"

namespace zel::layout::hob_generation {

double readNumber(std::string_view a1) { return sheet().number(a1); }

double readOutsideDiameter(const wb::Sheet& s, double margin) {
    const double tip = s.number(kTipDiameter);
    return margin == 0.0 ? tip : core::checked(tip + margin);
}

double readOutsideDiameter(double margin) { return readOutsideDiameter(sheet(), margin); }

double readRootDiameter() { return readNumber(kRootDiameter); }

std::vector<core::Variant> readProfileInputs(const wb::Sheet& s) {
    std::vector<core::Variant> values;
    for (std::string_view a1 : kProfileInputs) {
        const host::CellRange r = wb::parseRange(a1);
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t column = r.column1; column <= r.column2; ++column) values.push_back(s.cell(row, column));
    }
    return values;
}

}  // namespace zel::layout::hob_generation
