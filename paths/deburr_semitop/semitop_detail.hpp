// What the parts of SemiTopCalc share inside the module.
#pragma once

#include <memory>

#include "core/array2d.hpp"
#include "core/errors.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_end_mill.hpp"
#include "geometry/tool_shape.hpp"
#include "host/input_cells.hpp"

namespace zel::paths::SemiTopCalc::detail {

// An object of the module state; run-time error 91 while it is not built.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

// The upper row bound of a module array; run-time error 9 while it holds nothing.
template <class A>
int32_t upperRow(const A& array) {
    if (!array.isAllocated()) core::raise(core::kErrSubscript);
    return array.upper1();
}

// The normal profile shift of the gear with `stock` left on each flank of the finished gear: the
// stock of both flanks taken off the tooth space at the base circle.
double cuttingProfileShift(const geometry::GearData& finished, double stock);

// The finished gear (row 14) and the gear with the stock left on (row 15), cut by the module's hob
// datum to its tip: one that cannot exist is refused by the cell whose domain the gear
// narrows (the finished shift between the least and the largest that make a gear; the stock up to
// the largest that still does), or by both where no value of one of them mends it. The cutting
// state's profile shift (cuttingProfileShift of the stock) that the check took.
double requireSemiTopGears();
// The end mill of the input column's eight cells, checked against each other as every sheet's end
// mill is (paths::requireEndMill; the taper-end check refuses it too), the sheets protected before
// a refusal. Returns the new cutter.
std::shared_ptr<geometry::ToolShape> requireSemiTopEndMill(const geometry::EndMillDimensions& d);

}  // namespace zel::paths::SemiTopCalc::detail
