#include "layout/record_cells.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/workbook.hpp"

namespace zel::layout {

namespace {

// A rectangle of one sheet read in one call for the blocks that share it.
struct SheetValues {
    std::string_view codeName;
    host::CellRange span;
    int64_t listed = 0;  // the cells of its blocks
    core::VariantArray values;
};

host::CellRange spanOf(const host::CellRange& a, const host::CellRange& b) {
    return {std::min(a.row1, b.row1), std::min(a.column1, b.column1), std::max(a.row2, b.row2),
            std::max(a.column2, b.column2)};
}

int64_t cellCount(const host::CellRange& r) { return r.rows() * r.columns(); }

// The cells a shared rectangle may read besides those of its blocks: about what a read of its own
// costs a block.
constexpr int64_t kSpareCells = 8;

// Whether block b joins the rectangle s: while the cells read for no block stay at most as many as
// the blocks' own and kSpareCells, so that blocks far apart on one sheet are read apart rather
// than with every cell between them.
bool joins(const SheetValues& s, const RecordBlock& b) {
    if (s.codeName != b.codeName) return false;
    const int64_t listed = s.listed + cellCount(b.cells);
    return cellCount(spanOf(s.span, b.cells)) <= 2 * listed + kSpareCells;
}

}  // namespace

void addRecordBlocks(core::Digest& digest, std::span<const RecordBlock> blocks) {
    std::vector<SheetValues> reads;
    reads.reserve(blocks.size());
    std::vector<size_t> readOf(blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        const RecordBlock& b = blocks[k];
        auto it = std::find_if(reads.begin(), reads.end(), [&](const SheetValues& s) { return joins(s, b); });
        if (it == reads.end()) {
            reads.push_back({b.codeName, b.cells, cellCount(b.cells), {}});
            readOf[k] = reads.size() - 1;
        } else {
            it->span = spanOf(it->span, b.cells);
            it->listed += cellCount(b.cells);
            readOf[k] = static_cast<size_t>(it - reads.begin());
        }
    }
    for (SheetValues& s : reads) s.values = wb::sheet(s.codeName).values(s.span);
    for (size_t k = 0; k < blocks.size(); ++k) {
        const RecordBlock& b = blocks[k];
        const SheetValues& s = reads[readOf[k]];
        for (int64_t row = b.cells.row1; row <= b.cells.row2; ++row)
            for (int64_t column = b.cells.column1; column <= b.cells.column2; ++column)
                digest.add(s.values(row - s.span.row1 + 1, column - s.span.column1 + 1));
    }
}

}  // namespace zel::layout
