#include "layout/hob_generation.hpp"

#include "core/checked.hpp"

namespace zel::layout::hob_generation {

double readNumber(std::string_view a1) { return core::toDouble(sheet().range(a1)); }

double readOutsideDiameter(const wb::Sheet& s, double margin) {
    const double tip = core::toDouble(s.range(kTipDiameter));
    return margin == 0.0 ? tip : core::checked(tip + margin);
}

double readOutsideDiameter(double margin) { return readOutsideDiameter(sheet(), margin); }

double readRootDiameter() { return readNumber(kRootDiameter); }

}  // namespace zel::layout::hob_generation
