// The used range of a sheet of the in-memory host: the block spanned by its stored cells. The
// stand-in keeps no formats in cells, so only values count; a sheet without any gives A1.
#include "standin/sheet.hpp"

namespace zel::standin {

int32_t Sheet::usedRange(host::CellRange& out) const noexcept {
    out = host::CellRange{1, 1, 1, 1};
    bool any = false;
    for (const auto& [column, runs] : cells_) {
        if (runs.empty()) continue;
        const int64_t top = runs.begin()->first;
        const int64_t bottom = runs.rbegin()->first + static_cast<int64_t>(runs.rbegin()->second.size()) - 1;
        if (!any) {
            out = host::CellRange{top, column, bottom, column};
            any = true;
            continue;
        }
        if (top < out.row1) out.row1 = top;
        if (bottom > out.row2) out.row2 = bottom;
        if (column < out.column1) out.column1 = column;
        if (column > out.column2) out.column2 = column;
    }
    return host::kOk;
}

}  // namespace zel::standin
