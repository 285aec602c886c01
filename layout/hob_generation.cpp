#include "layout/hob_generation.hpp"

#include "core/checked.hpp"

namespace zel::layout::hob_generation {

double readNumber(std::string_view a1) { return core::toDouble(sheet().range(a1)); }

double readOutsideDiameter(double margin) {
    const double tip = readNumber(kTipDiameter);
    return margin == 0.0 ? tip : core::checked(tip + margin);
}

double readRootDiameter() { return readNumber(kRootDiameter); }

}  // namespace zel::layout::hob_generation
