#include "layout/record_cells.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/workbook.hpp"

namespace zel::layout {

namespace {

// One sheet's listed cells as they stand, read in one call.
struct SheetValues {
    std::string_view codeName;
    host::CellRange span;
    core::VariantArray values;
};

host::CellRange spanOf(const host::CellRange& a, const host::CellRange& b) {
    return {std::min(a.row1, b.row1), std::min(a.column1, b.column1), std::max(a.row2, b.row2),
            std::max(a.column2, b.column2)};
}

}  // namespace

void addRecordBlocks(core::Digest& digest, std::span<const RecordBlock> blocks) {
    std::vector<SheetValues> sheets;
    for (const RecordBlock& b : blocks) {
        auto it =
            std::find_if(sheets.begin(), sheets.end(), [&](const SheetValues& s) { return s.codeName == b.codeName; });
        if (it == sheets.end())
            sheets.push_back({b.codeName, b.cells, {}});
        else
            it->span = spanOf(it->span, b.cells);
    }
    for (SheetValues& s : sheets) s.values = wb::sheet(s.codeName).values(s.span);
    for (const RecordBlock& b : blocks) {
        const SheetValues& s =
            *std::find_if(sheets.begin(), sheets.end(), [&](const SheetValues& v) { return v.codeName == b.codeName; });
        for (int64_t row = b.cells.row1; row <= b.cells.row2; ++row)
            for (int64_t column = b.cells.column1; column <= b.cells.column2; ++column)
                digest.add(s.values(row - s.span.row1 + 1, column - s.span.column1 + 1));
    }
}

}  // namespace zel::layout
