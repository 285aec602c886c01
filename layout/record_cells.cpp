#include "layout/record_cells.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/workbook.hpp"

namespace zel::layout {

// A rectangle of one sheet read in one call for the blocks that share it.
struct RecordValues::SheetValues {
    std::string_view codeName;
    host::CellRange span;
    int64_t listed = 0;  // the cells of its blocks
    core::VariantArray values;
};

namespace {

host::CellRange spanOf(const host::CellRange& a, const host::CellRange& b) {
    return {std::min(a.row1, b.row1), std::min(a.column1, b.column1), std::max(a.row2, b.row2),
            std::max(a.column2, b.column2)};
}

int64_t cellCount(const host::CellRange& r) { return r.rows() * r.columns(); }

// The cells a shared rectangle may read besides those of its blocks: about what a read of its own
// costs a block.
constexpr int64_t kSpareCells = 8;

// Whether block b joins the rectangle s of sheet `codeName`: while the cells read for no block
// stay at most as many as the blocks' own and kSpareCells, so that blocks far apart on one sheet
// are read apart rather than with every cell between them.
bool joins(std::string_view codeName, const host::CellRange& span, int64_t listed, const RecordBlock& b) {
    if (codeName != b.codeName) return false;
    return cellCount(spanOf(span, b.cells)) <= 2 * (listed + cellCount(b.cells)) + kSpareCells;
}

}  // namespace

RecordValues::RecordValues(std::span<const RecordBlock> blocks)
    : blocks_(blocks.begin(), blocks.end()), readOf_(blocks.size()) {
    reads_.reserve(blocks.size());
    for (size_t k = 0; k < blocks_.size(); ++k) {
        const RecordBlock& b = blocks_[k];
        auto it = std::find_if(reads_.begin(), reads_.end(),
                               [&](const SheetValues& s) { return joins(s.codeName, s.span, s.listed, b); });
        if (it == reads_.end()) {
            reads_.push_back({b.codeName, b.cells, cellCount(b.cells), {}});
            readOf_[k] = reads_.size() - 1;
        } else {
            it->span = spanOf(it->span, b.cells);
            it->listed += cellCount(b.cells);
            readOf_[k] = static_cast<size_t>(it - reads_.begin());
        }
    }
    for (SheetValues& s : reads_) s.values = wb::sheet(s.codeName).values(s.span);
}

RecordValues::~RecordValues() = default;

void RecordValues::add(core::Digest& digest, size_t k) const {
    const RecordBlock& b = blocks_[k];
    const SheetValues& s = reads_[readOf_[k]];
    for (int64_t row = b.cells.row1; row <= b.cells.row2; ++row)
        for (int64_t column = b.cells.column1; column <= b.cells.column2; ++column)
            digest.add(s.values(row - s.span.row1 + 1, column - s.span.column1 + 1));
}

void addRecordBlocks(core::Digest& digest, std::span<const RecordBlock> blocks) {
    const RecordValues values(blocks);
    for (size_t k = 0; k < blocks.size(); ++k) values.add(digest, k);
}

}  // namespace zel::layout
