// The in-memory host's events: a sheet's change handler and a control's Change/Click, nesting at
// most kMaxEventDepth deep.
#include "standin/controls.hpp"
#include "standin/limits.hpp"
#include "standin/sheet.hpp"
#include "standin/workbook.hpp"

#include "standin/detail.hpp"

namespace zel::standin {

// ---- events ------------------------------------------------------------------------------------

int32_t Sheet::fireChange(const CellRange& range) {
    // the workbook computes its formulas first, whatever the events: the handler sees them
    workbook_.cellsChanged(*this, range);
    if (!onChange || !workbook_.app().enableEvents()) return kOk;
    if (detail::eventDepth >= kMaxEventDepth) return detail::kErrOutOfStack;
    auto handler = onChange;  // the handler may replace itself while it runs
    detail::DepthGuard guard;
    try {
        handler(*this, range);
    } catch (...) {
        // A handler's failure belongs to the handler: the write itself has succeeded.
    }
    return kOk;
}

int32_t Control::changed() noexcept {
    if (!onChange) return kOk;
    if (detail::eventDepth >= kMaxEventDepth) return detail::kErrOutOfStack;
    try {
        auto handler = onChange;  // the handler may replace itself while it runs
        detail::DepthGuard guard;
        handler(*this);
    } catch (...) {
        // A handler's failure belongs to the handler.
    }
    return kOk;
}

}  // namespace zel::standin
