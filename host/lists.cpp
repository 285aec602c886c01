// A sheet's list objects, the formats of the saved-job list and the window's zoom.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;

// ---- list objects --------------------------------------------------------------------------------

std::string ListObject::name() const { return l_->name(); }

// The host fills r and hasBody through out parameters; a table with only a header row reports no
// body and comes back as nullopt rather than as a range.
std::optional<host::CellRange> ListObject::dataBodyRange() const {
    host::CellRange r;
    bool hasBody = false;
    check(l_->dataBodyRange(r, hasBody));
    if (!hasBody) return std::nullopt;
    return r;
}

// The host's status goes through check, so a resize or sort the host refuses is raised as a
// run-time error, and a stop left pending during the call is raised before that.
void ListObject::resize(const host::CellRange& range) { check(l_->resize(range)); }

void ListObject::sort(int64_t column, bool ascending) { check(l_->sort(column, ascending)); }

// checkPendingStop runs before the null test, so a stop left pending during the lookup wins over
// the subscript error that a missing list gives.
ListObject Sheet::listObject(std::string_view name) const {
    host::IListObject* l = s_->listObject(name);
    core::checkPendingStop();
    if (!l) raise(core::kErrSubscript);
    return ListObject(l);
}

// Works like the lookup by name, with the index passed to the host unchanged; a null answer is the
// same subscript error.
ListObject Sheet::listObject(int32_t index) const {
    host::IListObject* l = s_->listObjectByIndex(index);
    core::checkPendingStop();
    if (!l) raise(core::kErrSubscript);
    return ListObject(l);
}

// ---- formats -------------------------------------------------------------------------------------

void Sheet::setNumberFormat(const host::CellRange& range, std::string_view format) {
    check(s_->setNumberFormat(range, format));
}
void Sheet::setShrinkToFit(const host::CellRange& range, bool shrink) { check(s_->setShrinkToFit(range, shrink)); }
void Sheet::setRowHeight(int64_t row1, int64_t row2, double height) { check(s_->setRowHeight(row1, row2, height)); }
void Sheet::setBorderLineStyle(const host::CellRange& range, int32_t lineStyle) {
    // host::kAllBorders gives every edge of the range the style; the weight and colour index
    // setters below do the same for their values.
    check(s_->setBorderLineStyle(range, host::kAllBorders, lineStyle));
}
void Sheet::setBorderWeight(const host::CellRange& range, int32_t weight) {
    check(s_->setBorderWeight(range, host::kAllBorders, weight));
}
void Sheet::setBorderColorIndex(const host::CellRange& range, int32_t colorIndex) {
    check(s_->setBorderColorIndex(range, host::kAllBorders, colorIndex));
}
void Sheet::setInteriorPattern(const host::CellRange& range, int32_t pattern) {
    check(s_->setInteriorPattern(range, pattern));
}

// ---- the window ----------------------------------------------------------------------------------

void zoomToSelection() { check(detail::app().zoomToSelection()); }

}  // namespace zel::wb
