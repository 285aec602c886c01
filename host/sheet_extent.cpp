// wb::Sheet: the used range of a sheet and the widths of its columns.
#include "core/errors.hpp"
#include "host/detail.hpp"
#include "host/workbook.hpp"

namespace zel::wb {

using detail::check;

host::CellRange Sheet::usedRange() const {
    host::CellRange r;
    check(s_->usedRange(r));
    const bool inside = r.row1 >= 1 && r.row1 <= r.row2 && r.row2 <= host::kMaxRows && r.column1 >= 1 &&
                        r.column1 <= r.column2 && r.column2 <= host::kMaxColumns;
    if (!inside) core::raise(core::kErrApplication);
    return r;
}

void Sheet::setColumnWidth(std::string_view a1, double width) {
    const host::CellRange r = parseRange(a1);
    for (int64_t c = r.column1; c <= r.column2; ++c) check(s_->setColumnWidth(c, width));
}

}  // namespace zel::wb
