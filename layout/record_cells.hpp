// The cells a record of the workbook is made from (docs/ARCHITECTURE.md, "Records of what
// results were made from"): named blocks of one sheet each, the same blocks that the readers of
// those cells name, digested in the order of their list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/digest.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/host.hpp"

namespace zel::layout {

// The rows first to last of one column.
constexpr host::CellRange columnCells(int64_t column, int64_t first, int64_t last) {
    return {first, column, last, column};
}
// One cell.
constexpr host::CellRange oneCell(int64_t row, int64_t column) { return {row, column, row, column}; }
// The cells of an address ("E17", "E15:F15"), at compile time: an address that does not parse
// stops the build.
constexpr host::CellRange cellsAt(std::string_view a1) { return a1::parse(a1).value(); }

// A block of cells of one sheet that a record covers.
struct RecordBlock {
    std::string_view codeName;
    host::CellRange cells;
};

constexpr bool contains(const host::CellRange& block, int64_t row, int64_t column) {
    return block.row1 <= row && row <= block.row2 && block.column1 <= column && column <= block.column2;
}

// The values of the blocks' cells as they stand, read once. The blocks of a sheet are read
// together, a rectangle that spans them, where it reads few cells besides theirs; blocks far apart
// are read apart.
class RecordValues {
public:
    explicit RecordValues(std::span<const RecordBlock> blocks);
    ~RecordValues();
    RecordValues(const RecordValues&) = delete;
    RecordValues& operator=(const RecordValues&) = delete;
    // The values of block k (its place in the list read), row by row, added to the digest.
    void add(core::Digest& digest, size_t k) const;

private:
    struct SheetValues;
    std::vector<RecordBlock> blocks_;
    std::vector<SheetValues> reads_;
    std::vector<size_t> readOf_;  // the read that holds each block
};

// The values of the blocks' cells, block after block and row by row within a block, added to the
// digest (read as RecordValues reads them).
void addRecordBlocks(core::Digest& digest, std::span<const RecordBlock> blocks);

}  // namespace zel::layout
