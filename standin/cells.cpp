// The in-memory host's cells: sparse storage, writes and clears, protection and formats, and the
// user's and the tests' hands on a sheet.
#include "standin/standin.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "zelcore/a1.hpp"

#include "standin/detail.hpp"

namespace zel::standin {

// ---- sheets ----------------------------------------------------------------------------------------

Sheet::Sheet(Workbook& workbook, std::string codeName, std::string tabName)
    : workbook_(workbook), codeName_(std::move(codeName)), tabName_(std::move(tabName)) {}

namespace {
// The longest run of a column: a write or clear inside a run moves at most this many cells.
constexpr size_t kMaxRunLength = 4096;

// The texts no cell holds that a sheet keeps for a write of them again: at most this many (where
// the cells hold fewer), and at most kMostUnheldTextBytes of them.
constexpr size_t kMostUnheldTexts = 4096;
// The byte limit as a size_t, so it compares directly with the byte counts kept below.
constexpr size_t kMostUnheldBytes = static_cast<size_t>(kMostUnheldTextBytes);
// What a text's entry costs besides its characters (its node in the index, its slots), as its
// bytes are counted: so that many empty or short texts count too.
constexpr size_t kTextEntryCost = 64;
// An empty text counts 64 bytes and a ten-character text counts 74.
size_t entryBytes(const std::string& text) noexcept { return text.size() + kTextEntryCost; }

// The erased runs a sheet keeps for the runs it stores next, and the largest capacity kept.
constexpr size_t kMostSpareRuns = 1024;
// A run whose buffer has grown past this capacity is freed rather than kept, so the spares never
// pin large buffers.
constexpr size_t kMostSpareCells = 256;

// A source value that leaves its cell empty.
bool isGap(double v) noexcept { return host::isEmptyCellNumber(v); }
// There are two forms of the gap test. assignRows uses the double form for writeNumbers' sources
// and the CellValue form for every other write, chosen by what its cell maker returns.
bool isGap(const CellValue& v) noexcept { return v.isEmpty(); }
}  // namespace

// ---- the sheet's texts ---------------------------------------------------------------------------

uint32_t Sheet::TextTable::intern(std::string_view text) {
    // A text already in the index is reused: its use count rises, and if no cell held it, its
    // bytes move from the unheld total to the held one. heldCells_ counts cells, not distinct
    // texts.
    if (auto it = index_.find(text); it != index_.end()) {
        if (uses_[it->second]++ == 0) {
            --unheld_;
            unheldBytes_ -= entryBytes(it->first);
            heldBytes_ += entryBytes(it->first);
        }
        ++heldCells_;
        return it->second;
    }
    uint32_t entry;
    // A new text takes an entry number freed earlier before the tables grow. A number stays the
    // text's own while any cell holds it.
    if (!free_.empty()) {
        entry = free_.back();
        free_.pop_back();
    } else {
        entry = static_cast<uint32_t>(texts_.size());
        // every entry can come back to the free list without it growing (release is noexcept)
        if (free_.capacity() < texts_.size() + 1) free_.reserve(2 * (texts_.size() + 1));
        texts_.push_back(nullptr);
        uses_.push_back(0);
    }
    // The index's key owns the characters; texts_[entry] points at that key instead of keeping a
    // second copy.
    auto [it, inserted] = index_.emplace(std::string(text), entry);
    (void)inserted;
    texts_[entry] = &it->first;
    uses_[entry] = 1;
    heldBytes_ += entryBytes(it->first);
    ++heldCells_;
    return entry;
}

// An unknown or unused entry is ignored. On its last use, a text stays in the index as unheld so
// that writing it again reuses the entry. The unheld texts are forgotten once they pass a limit
// and also outweigh the held ones. For example, 5000 unheld against 3000 held are forgotten, while
// 5000 against 6000 are kept.
void Sheet::TextTable::release(uint32_t entry) noexcept {
    if (entry >= uses_.size() || uses_[entry] == 0) return;
    --heldCells_;
    if (--uses_[entry] != 0) return;
    ++unheld_;
    const size_t bytes = entryBytes(*texts_[entry]);
    heldBytes_ -= bytes;
    unheldBytes_ += bytes;
    if ((unheld_ > kMostUnheldTexts && unheld_ > index_.size() - unheld_) ||
        (unheldBytes_ > kMostUnheldBytes && unheldBytes_ > heldBytes_))
        forgetUnheld();
}

// Each entry with no uses is erased from the index and its number returned to the free list. Held
// entries are untouched, so the unheld counters drop to zero.
void Sheet::TextTable::forgetUnheld() noexcept {
    for (auto it = index_.begin(); it != index_.end();) {
        if (uses_[it->second] != 0) {
            ++it;
            continue;
        }
        texts_[it->second] = nullptr;
        free_.push_back(it->second);  // within the capacity intern reserved
        it = index_.erase(it);
    }
    unheld_ = 0;
    unheldBytes_ = 0;
}

// A number is kept inline, a boolean as 1 or 0, and an error as its code. A text is interned,
// which raises its use count, so a caller that does not keep the returned cell must drop it.
Sheet::StoredCell Sheet::stored(const CellValue& value) {
    StoredCell c;
    c.kind = value.kind;
    switch (value.kind) {
        case host::CellKind::Number: c.number = value.number; break;
        case host::CellKind::Text: c.payload = texts_.intern(value.text); break;
        case host::CellKind::Boolean: c.payload = value.boolean ? 1u : 0u; break;
        case host::CellKind::Error: c.payload = static_cast<uint32_t>(value.error); break;
        case host::CellKind::Empty: break;
    }
    return c;
}

// This is the reverse of stored; an empty kind gives the default, empty value.
CellValue Sheet::loaded(const StoredCell& c) const {
    switch (c.kind) {
        case host::CellKind::Number: return CellValue::ofNumber(c.number);
        case host::CellKind::Text: return CellValue::ofText(texts_.text(c.payload));
        case host::CellKind::Boolean: return CellValue::ofBoolean(c.payload != 0);
        case host::CellKind::Error: return CellValue::ofError(static_cast<int32_t>(c.payload));
        case host::CellKind::Empty: break;
    }
    return CellValue{};
}

// Only texts hold a share of the text table, so only they release one.
void Sheet::drop(const StoredCell& c) noexcept {
    if (c.kind == host::CellKind::Text) texts_.release(c.payload);
}

// A column maps the first row of each run to the run's cells. Only the run starting at or before
// `row` can hold it, and the row may lie past that run's end. For example, a run at 5 of 3 cells
// covers rows 5 to 7, so row 8 gives offset 3 and nullptr.
const Sheet::StoredCell* Sheet::find(int64_t row, int64_t column) const noexcept {
    auto col = cells_.find(column);
    if (col == cells_.end()) return nullptr;
    auto it = col->second.upper_bound(row);
    if (it == col->second.begin()) return nullptr;
    --it;
    const int64_t offset = row - it->first;
    if (offset >= static_cast<int64_t>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(offset)];
}

// An empty cell reads as the empty value. A failed allocation while copying a text answers out of
// memory, and any other exception answers an invalid call.
int32_t Sheet::cell(int64_t row, int64_t column, CellValue& out) const noexcept {
    try {
        if (!validCell(row, column)) return kErrApplication;
        const StoredCell* c = find(row, column);
        out = c ? loaded(*c) : CellValue{};
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

namespace {
// The first run of a column that may hold a row at or after `row`.
template <class Runs>
auto firstRunFrom(Runs& runs, int64_t row) {
    // Take runs at 1 of 3 cells and at 10. Row 2 gives the run at 1. Row 5 gives the run at 10,
    // because the one at 1 ends at row 3.
    auto it = runs.upper_bound(row);
    if (it != runs.begin()) {
        auto prev = std::prev(it);
        if (prev->first + static_cast<int64_t>(prev->second.size()) > row) return prev;
    }
    return it;
}

// The stored cells of one column from range.row1 to range.row2 in row order: gapTo(offset) before
// each run with the offset of its first cell in the range, then each(cell) for every cell of it.
template <class Runs, class GapTo, class Each>
void forEachStoredCell(const Runs& runs, const CellRange& range, GapTo&& gapTo, Each&& each) {
    // Each run is clipped to the range's rows. gapTo receives the position the run's first kept
    // cell takes in the output, so callers can pad the empty rows before it.
    for (auto run = firstRunFrom(runs, range.row1); run != runs.end() && run->first <= range.row2; ++run) {
        const int64_t from = std::max(run->first, range.row1);
        const int64_t to = std::min(run->first + static_cast<int64_t>(run->second.size()) - 1, range.row2);
        gapTo(static_cast<size_t>(from - range.row1));
        for (int64_t r = from; r <= to; ++r) each(run->second[static_cast<size_t>(r - run->first)]);
    }
}
}  // namespace

// The block size is checked against kMaxCells before anything is reserved. For one column, the
// stored runs are walked once: padTo fills each gap, and numbers go in through pushNumber without
// building a CellValue.
int32_t Sheet::seriesBlock(const CellRange& range, SeriesValues& out) const noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        const int64_t rows = range.rows(), columns = range.columns();
        if (rows * columns > kMaxCells) return detail::kErrOutOfMemory;
        out.clear();
        out.reserve(static_cast<size_t>(rows * columns));
        if (columns == 1) {  // the column's runs in row order, each cell once
            auto col = cells_.find(range.column1);
            if (col != cells_.end())
                forEachStoredCell(
                    col->second, range, [&](size_t offset) { out.padTo(offset); },
                    [&](const StoredCell& cell) {
                        if (cell.kind == host::CellKind::Number)
                            out.pushNumber(cell.number);
                        else
                            out.push(loaded(cell));
                    });
        } else {  // several columns (not a series' shape): row by row, as block gives them
            std::vector<CellValue> cells;
            if (int32_t e = block(range, cells); e != kOk) return e;
            for (const CellValue& v : cells) out.push(v);
        }
        // This pads the empty rows after the last run. For example, rows 1 to 10 with cells at 2
        // and 3 give padTo(1), two cells, then padTo(10).
        out.padTo(static_cast<size_t>(rows * columns));
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

int32_t Sheet::block(const CellRange& range, std::vector<CellValue>& out) const noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        const int64_t rows = range.rows(), columns = range.columns();
        if (rows * columns > kMaxCells) return detail::kErrOutOfMemory;
        // For one column, resize(offset) adds empty values for the rows between runs, and the
        // final resize adds the trailing ones. This keeps the result one value per row.
        if (columns == 1) {  // one column (a chart series): built in row order, each cell once
            out.clear();
            out.reserve(static_cast<size_t>(rows));
            auto col = cells_.find(range.column1);
            if (col != cells_.end())
                forEachStoredCell(
                    col->second, range, [&](size_t offset) { out.resize(offset); },
                    [&](const StoredCell& cell) {
                        out.push_back(cell.kind == host::CellKind::Number ? CellValue::ofNumber(cell.number)
                                                                          : loaded(cell));
                    });
            out.resize(static_cast<size_t>(rows));
            return kOk;
        }
        // The output is row-major: cell (r, c) of the range lands at (r - row1) * columns + c. For
        // example, in a 2-column block, row1 + 1 in the second column is index 3. Rows and columns
        // without stored cells stay empty.
        out.assign(static_cast<size_t>(rows * columns), CellValue{});
        for (auto col = cells_.lower_bound(range.column1); col != cells_.end() && col->first <= range.column2; ++col) {
            const int64_t c = col->first - range.column1;
            for (auto run = firstRunFrom(col->second, range.row1); run != col->second.end() && run->first <= range.row2;
                 ++run) {
                const int64_t from = std::max(run->first, range.row1);
                const int64_t to = std::min(run->first + static_cast<int64_t>(run->second.size()) - 1, range.row2);
                for (int64_t r = from; r <= to; ++r) {
                    const StoredCell& cell = run->second[static_cast<size_t>(r - run->first)];
                    CellValue& target = out[static_cast<size_t>((r - range.row1) * columns + c)];
                    if (cell.kind == host::CellKind::Number) {  // in place: the common case
                        target.kind = host::CellKind::Number;
                        target.number = cell.number;
                    } else {
                        target = loaded(cell);
                    }
                }
            }
        }
        return kOk;
    } catch (const std::bad_alloc&) {
        // A failure leaves no partial block behind.
        out.clear();
        return detail::kErrOutOfMemory;
    } catch (...) {
        out.clear();
        return kErrInvalidCall;
    }
}

// The caller lays out the buffer through the strides. For example, rowStride 1 and columnStride
// rows gives column-major order. Every slot is zeroed first, so empty cells read as 0. The first
// stored cell that is not a number stops the read with a type mismatch, leaving the slots written
// so far.
int32_t Sheet::readNumbers(const CellRange& range, double* out, int64_t rowStride,
                           int64_t columnStride) const noexcept {
    if (!out) return kErrInvalidCall;
    if (!validRange(range)) return kErrApplication;
    const int64_t rows = range.rows(), columns = range.columns();
    if (rows * columns > kMaxCells) return detail::kErrOutOfMemory;
    for (int64_t j = 0; j < columns; ++j)
        for (int64_t i = 0; i < rows; ++i) out[i * rowStride + j * columnStride] = 0.0;
    for (auto col = cells_.lower_bound(range.column1); col != cells_.end() && col->first <= range.column2; ++col) {
        const int64_t j = col->first - range.column1;
        for (auto run = firstRunFrom(col->second, range.row1); run != col->second.end() && run->first <= range.row2;
             ++run) {
            const int64_t from = std::max(run->first, range.row1);
            const int64_t to = std::min(run->first + static_cast<int64_t>(run->second.size()) - 1, range.row2);
            for (int64_t r = from; r <= to; ++r) {
                const StoredCell& c = run->second[static_cast<size_t>(r - run->first)];
                if (c.kind != host::CellKind::Number) return host::kErrTypeMismatch;
                out[(r - range.row1) * rowStride + j * columnStride] = c.number;
            }
        }
    }
    return kOk;
}

// An empty value stores nothing, and the erase inside assignRows clears the cell.
void Sheet::storeCell(int64_t row, int64_t column, const CellValue& value) {
    assignRows(column, row, 1, [&](int64_t) -> const CellValue& { return value; });
}

// An erased run's map node is kept with its buffer capacity so a later run can reuse both. At most
// 1024 runs are kept, none with a capacity over 256. The run is emptied first; eraseRows has
// already released its texts. If keeping it fails, the handle frees the node.
void Sheet::keepSpare(ColumnRuns::node_type run) noexcept {
    if (spareRuns_.size() >= kMostSpareRuns || run.mapped().capacity() > kMostSpareCells) return;
    run.mapped().clear();
    try {
        spareRuns_.push_back(std::move(run));
    } catch (...) {  // not kept: freed with the handle
    }
}

// The run is stored at `row` with room for `cells`. A spare node gets its key rewritten while it
// is outside the map, so no node or buffer is allocated. `hint` must be where a run starting at
// `row` belongs.
Sheet::ColumnRuns::iterator Sheet::storeFresh(ColumnRuns& runs, ColumnRuns::const_iterator hint, int64_t row,
                                              size_t cells) {
    if (spareRuns_.empty()) {
        Run fresh;
        fresh.reserve(cells);
        return runs.emplace_hint(hint, row, std::move(fresh));
    }
    ColumnRuns::node_type run = std::move(spareRuns_.back());
    spareRuns_.pop_back();
    run.key() = row;
    run.mapped().reserve(cells);
    return runs.insert(hint, std::move(run));
}

// For each run overlapping row1 to row2, the texts of the erased cells are released and filled_
// lowered. Any tail below row2 becomes its own run, and the head above row1 is kept or the run
// removed. For example, a run at 10 of 5 cells, erased over 12 to 20, is cut to rows 10 and 11.
void Sheet::eraseRows(int64_t column, int64_t row1, int64_t row2) {
    auto col = cells_.find(column);
    if (col == cells_.end()) return;
    ColumnRuns& runs = col->second;
    auto it = firstRunFrom(runs, row1);
    while (it != runs.end() && it->first <= row2) {
        const int64_t first = it->first;
        Run& run = it->second;
        const int64_t last = first + static_cast<int64_t>(run.size()) - 1;
        const int64_t from = std::max(first, row1), to = std::min(last, row2);
        // With no text held anywhere, the erased cells cannot hold one, so the walk is skipped.
        if (texts_.anyHeld())
            for (int64_t r = from; r <= to; ++r) drop(run[static_cast<size_t>(r - first)]);
        filled_ -= to - from + 1;
        if (to < last) {  // the run's tail below the erased rows stays, as a run of its own
            Run tail(run.begin() + (to + 1 - first), run.end());
            runs.emplace(to + 1, std::move(tail));
        }
        if (from > first) {
            run.resize(static_cast<size_t>(from - first));
            ++it;
        } else {
            const auto next = std::next(it);
            keepSpare(runs.extract(it));
            it = next;
        }
        if (to == last) continue;
        // A tail only remains when `to` is row2. The tail was stored just after this run and
        // starts past row2, so no later run can overlap.
        break;  // the tail started after row2
    }
    // A column left without runs is removed, so cells_ lists only columns that hold cells.
    if (runs.empty()) cells_.erase(col);
}

// The numbers cellAt(i) gives, read as stored cells in row order (a forward iterator, so that a
// run takes a stretch of them in one insert).
template <class MakeCell>
struct Sheet::NumberCells {
    using iterator_category = std::forward_iterator_tag;
    using value_type = StoredCell;
    using difference_type = std::ptrdiff_t;
    using pointer = const StoredCell*;
    using reference = StoredCell;
    // The value is a Number cell built from the double that cellAt gives for position i, with no
    // text payload. The forward category and operator- let the vector's range insert size itself
    // before copying.
    StoredCell operator*() const { return StoredCell{(*cellAt)(i), 0u, host::CellKind::Number}; }
    NumberCells& operator++() {
        ++i;
        return *this;
    }
    NumberCells operator++(int) {
        NumberCells was = *this;
        ++i;
        return was;
    }
    bool operator==(const NumberCells& other) const { return i == other.i; }
    difference_type operator-(const NumberCells& other) const { return static_cast<difference_type>(i - other.i); }
    MakeCell* cellAt = nullptr;
    int64_t i = 0;
};

// The target rows are erased first, so no old cell and no old run can lie inside them. Then each
// stretch of non-empty cells is written and the rows between them stay empty. filled_ grows by one
// for each cell stored.
template <class MakeCell>
void Sheet::assignRows(int64_t column, int64_t row1, int64_t count, MakeCell&& cellAt) {
    if (count < 1) return;
    eraseRows(column, row1, row1 + count - 1);
    ColumnRuns* runs = nullptr;
    Run* open = nullptr;  // the run that holds the last cell written
    int64_t openEnd = 0;  // the row after it
    // One stretch of non-empty cells at a time (at most a run's length), appended to the run that
    // ends just above it when that has room, else stored as a run of its own.
    for (int64_t i = 0; i < count;) {
        if (isGap(cellAt(i))) {
            ++i;
            continue;
        }
        const int64_t r = row1 + i;
        // A stretch ends at the first empty cell, at `count`, or at kMaxRunLength cells.
        int64_t stretch = 1;
        while (i + stretch < count && stretch < static_cast<int64_t>(kMaxRunLength) && !isGap(cellAt(i + stretch)))
            ++stretch;
        // The column entry is only created once a non-empty cell is written, so an all-empty write
        // adds no column.
        if (!runs) runs = &cells_[column];
        open = nullptr;
        auto above = runs->lower_bound(r);
        // Suppose a run at 1 of 4090 cells ends at row 4090. A stretch at 4091 joins it, cut to
        // the 6 cells of room left, and the next pass of the loop stores the rest.
        if (above != runs->begin()) {
            auto prev = std::prev(above);
            if (prev->first + static_cast<int64_t>(prev->second.size()) == r && prev->second.size() < kMaxRunLength) {
                open = &prev->second;
                stretch = std::min<int64_t>(stretch, static_cast<int64_t>(kMaxRunLength - open->size()));
            }
        }
        // `above` is the first run starting at or after r, which is where the new run belongs,
        // since the erase left no run covering r.
        if (!open) open = &storeFresh(*runs, above, r, static_cast<size_t>(stretch))->second;
        // The branch is chosen when compiled: only writeNumbers' double makers take the bulk
        // insert.
        if constexpr (std::is_same_v<std::decay_t<decltype(cellAt(i))>, double>) {
            // numbers, none of them empty (the stretch above), stored in one insert: nothing to
            // drop where the run cannot grow
            const NumberCells<std::remove_reference_t<MakeCell>> first{&cellAt, i}, last{&cellAt, i + stretch};
            open->insert(open->end(), first, last);
            i += stretch;
            filled_ += stretch;
        } else {
            for (const int64_t end = i + stretch; i < end; ++i) {
                const StoredCell c = stored(cellAt(i));
                // If the cell cannot be appended, the text that stored interned is released, so
                // the use counts keep matching the cells.
                try {
                    open->push_back(c);
                } catch (...) {
                    drop(c);
                    throw;
                }
                ++filled_;
            }
        }
        // openEnd is the row after the last cell written. It only reaches row1 + count when the
        // write ends in a cell, not a gap.
        openEnd = row1 + i;
    }
    // Join the run that starts just below the last cell, when both fit in one.
    if (open && openEnd == row1 + count) {
        auto below = runs->find(openEnd);
        if (below != runs->end() && open->size() + below->second.size() <= kMaxRunLength) {
            open->insert(open->end(), below->second.begin(), below->second.end());
            runs->erase(below);
        }
    }
}

// The source is read every `stride` values, so a row-major block passes its width to read one
// column.
void Sheet::storeRows(int64_t column, int64_t row1, const CellValue* values, int64_t stride, int64_t count) {
    assignRows(column, row1, count, [&](int64_t i) -> const CellValue& { return values[i * stride]; });
}

// An empty value only erases, without visiting each row of a range that may span the whole column.
// Any other value is repeated on every row, with a text interned once per cell.
void Sheet::fillRows(int64_t column, int64_t row1, int64_t row2, const CellValue& value) {
    if (value.isEmpty()) {
        eraseRows(column, row1, row2);
        return;
    }
    assignRows(column, row1, row2 - row1 + 1, [&](int64_t) -> const CellValue& { return value; });
}

// Only stored cells are appended, each with its row, so empty rows give no entry.
void Sheet::collectRows(int64_t column, int64_t row1, int64_t row2,
                        std::vector<std::pair<int64_t, CellValue>>& out) const {
    auto col = cells_.find(column);
    if (col == cells_.end()) return;
    for (auto run = firstRunFrom(col->second, row1); run != col->second.end() && run->first <= row2; ++run) {
        const int64_t from = std::max(run->first, row1);
        const int64_t to = std::min(run->first + static_cast<int64_t>(run->second.size()) - 1, row2);
        for (int64_t r = from; r <= to; ++r)
            out.emplace_back(r, loaded(run->second[static_cast<size_t>(r - run->first)]));
    }
}

// Every check comes before anything changes: the null source, the range, protection, and the block
// size. Cells already in the range are in filled_, so the sum is an upper bound. It is only
// narrowed by counting the non-empty sources when the block might not fit. Each column reads its
// source through the column stride.
int32_t Sheet::writeNumbers(const CellRange& range, const double* values, int64_t rowStride,
                            int64_t columnStride) noexcept {
    try {
        if (!values) return kErrInvalidCall;
        if (!validRange(range)) return kErrApplication;
        if (!writable(range)) return kErrApplication;
        const int64_t height = range.rows(), width = range.columns();
        if (height * width > kMaxCells) return detail::kErrOutOfMemory;
        if (filled_ + height * width > kMaxCells) {  // counted only when the block may not fit
            int64_t toStore = 0;
            for (int64_t j = 0; j < width; ++j)
                for (int64_t i = 0; i < height; ++i)
                    if (!host::isEmptyCellNumber(values[i * rowStride + j * columnStride])) ++toStore;
            if (filled_ + toStore > kMaxCells) return detail::kErrOutOfMemory;
        }
        for (int64_t j = 0; j < width; ++j) {
            const double* source = values + j * columnStride;
            assignRows(range.column1 + j, range.row1, height,
                       [&](int64_t i) -> const double& { return source[i * rowStride]; });
        }
        // The change is reported once, for the whole range, after every column is stored.
        return fireChange(range);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// A source of one column feeds every target column, and a source of one row fills every target
// row. Target columns or rows past a larger source get #N/A. For example, a 2-by-1 source into a
// 3-by-2 range puts both values in each column and #N/A in row 3.
int32_t Sheet::write(const CellRange& range, const CellValue* values, int64_t rows, int64_t columns) noexcept {
    try {
        if (!values || rows < 1 || columns < 1) return kErrInvalidCall;
        if (!validRange(range)) return kErrApplication;
        if (!writable(range)) return kErrApplication;
        const CellValue notAvailable = CellValue::ofError(detail::kErrorNA);
        const int64_t height = range.rows(), width = range.columns();
        const int64_t sourceRows = std::min(rows, height);
        // The source column that feeds target column j (-1: #N/A, the source has no such column).
        auto sourceColumn = [&](int64_t j) -> int64_t { return columns == 1 ? 0 : (j < columns ? j : -1); };

        // What the write would store at most; refused before anything is stored when it would
        // pass the sheet's capacity.
        int64_t toStore = 0;
        for (int64_t j = 0; j < width; ++j) {
            const int64_t sc = sourceColumn(j);
            if (sc < 0) {
                toStore += height;
            } else if (rows == 1) {
                // An empty cell of a one-row source stores nothing in its column.
                if (!values[sc].isEmpty()) toStore += height;
            } else {
                for (int64_t i = 0; i < sourceRows; ++i)
                    if (!values[i * columns + sc].isEmpty()) ++toStore;
                toStore += height - sourceRows;
            }
            if (toStore > kMaxCells) return detail::kErrOutOfMemory;
        }
        // Because the write is refused here, before anything is stored, a refused write leaves the
        // sheet as it was.
        if (filled_ + toStore > kMaxCells) return detail::kErrOutOfMemory;

        for (int64_t j = 0; j < width; ++j) {
            const int64_t column = range.column1 + j;
            const int64_t sc = sourceColumn(j);
            if (sc < 0) {
                fillRows(column, range.row1, range.row2, notAvailable);
            } else if (rows == 1) {
                fillRows(column, range.row1, range.row2, values[sc]);
            } else {
                storeRows(column, range.row1, values + sc, columns, sourceRows);
                if (sourceRows < height) fillRows(column, range.row1 + sourceRows, range.row2, notAvailable);
            }
        }
        return fireChange(range);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// Only columns that hold cells are visited. The iterator moves on before eraseRows, which may
// erase the column's entry.
int32_t Sheet::clearContents(const CellRange& range) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        if (!writable(range)) return kErrApplication;
        for (auto col = cells_.lower_bound(range.column1); col != cells_.end() && col->first <= range.column2;) {
            const int64_t column = col->first;
            ++col;  // eraseRows may drop the column
            eraseRows(column, range.row1, range.row2);
        }
        return fireChange(range);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// An invalid column answers 0 and a column with no cells answers 1. Otherwise the answer is the
// last row of the last run, so a run at 20 of 3 cells gives 22.
int64_t Sheet::lastFilledRow(int64_t column) const noexcept {
    if (column < 1 || column > host::kMaxColumns) return 0;
    auto col = cells_.find(column);
    if (col == cells_.end() || col->second.empty()) return 1;
    const auto& last = *col->second.rbegin();
    return last.first + static_cast<int64_t>(last.second.size()) - 1;
}

// ---- protection ----------------------------------------------------------------------------------

namespace {
// The Locked state of a row in a column's runs.
bool lockedAt(const std::map<int64_t, bool>& runs, int64_t row) {
    // Each key holds the Locked state from its row down to the next key; rows above the first key
    // are locked.
    auto it = runs.upper_bound(row);
    if (it == runs.begin()) return true;
    return std::prev(it)->second;
}
}  // namespace

// For example, in a column with runs {1: false, 10: true}, rows 2 to 9 are writable but rows 5 to
// 12 are not.
bool Sheet::writable(const CellRange& range) const {
    if (!protected_) return true;
    // A column without runs is locked throughout; otherwise the range's rows are unlocked when
    // the run at row1 is unlocked and no run starts inside (runs alternate, so a new run
    // would be a locked one).
    for (int64_t c = range.column1; c <= range.column2; ++c) {
        auto col = lockedOverrides_.find(c);
        if (col == lockedOverrides_.end()) return false;
        const auto& runs = col->second;
        if (lockedAt(runs, range.row1)) return false;
        auto next = runs.upper_bound(range.row1);
        if (next != runs.end() && next->first <= range.row2) return false;
    }
    return true;
}

// protect keeps the options as given, and unprotect leaves them in place.
int32_t Sheet::protect(const host::ProtectOptions& options) noexcept {
    protected_ = true;
    protectOptions_ = options;
    return kOk;
}

int32_t Sheet::unprotect() noexcept {
    protected_ = false;
    return kOk;
}

// Each column keeps alternating runs. The state just below the range is saved, the keys from row1
// to row2 + 1 are erased, and a key is set at row1 only when it differs from the state above. The
// saved state is then restored at row2 + 1 when it differs. For example, unlocking 5 to 9 in a
// fresh column gives {5: false, 10: true}, and locking them again empties the column's entry.
int32_t Sheet::setLocked(const CellRange& range, bool locked) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        for (int64_t c = range.column1; c <= range.column2; ++c) {
            auto& runs = lockedOverrides_[c];
            const bool hasAfter = range.row2 < host::kMaxRows;
            const bool after = hasAfter ? lockedAt(runs, range.row2 + 1) : true;
            runs.erase(runs.lower_bound(range.row1), runs.upper_bound(range.row2 + 1));
            const bool before = lockedAt(runs, range.row1 - 1);
            if (locked != before) runs[range.row1] = locked;
            if (hasAfter && after != locked) runs[range.row2 + 1] = after;
            if (runs.empty()) lockedOverrides_.erase(c);
        }
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// A column with no runs is locked throughout.
int32_t Sheet::locked(int64_t row, int64_t column, bool& out) const noexcept {
    if (!validCell(row, column)) return kErrApplication;
    auto col = lockedOverrides_.find(column);
    out = col == lockedOverrides_.end() ? true : lockedAt(col->second, row);
    return kOk;
}

// ---- formats -------------------------------------------------------------------------------------

int32_t Sheet::merge(const CellRange& range) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        // A merge takes in the merged areas it covers, so merging a block again keeps one record.
        std::erase_if(merges_, [&range](const CellRange& m) { return detail::covers(range, m); });
        merges_.push_back(range);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// Only entries the new range covers whole are dropped. A partly covered one stays, and the lookup
// below takes the newest entry containing the cell.
int32_t Sheet::setHorizontalAlignment(const CellRange& range, int32_t alignment) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        std::erase_if(alignments_, [&range](const auto& a) { return detail::covers(range, a.first); });
        alignments_.emplace_back(range, alignment);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::addHyperlink(const CellRange& anchor, std::string_view address,
                            std::string_view textToDisplay) noexcept {
    try {
        if (!validRange(anchor)) return kErrApplication;
        // A cell holds one hyperlink: the links of the cells the new one covers give way to it.
        std::erase_if(hyperlinks_, [&anchor](const Hyperlink& h) { return detail::covers(anchor, h.anchor); });
        hyperlinks_.push_back(Hyperlink{anchor, std::string(address), std::string(textToDisplay)});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

namespace {
// A format painted over a range: the paints that the new range covers whole are dropped, so
// repainting the same cells keeps the list as long as it was.
void paint(std::vector<std::pair<CellRange, int32_t>>& paints, const CellRange& range, int32_t colour) {
    auto covered = [&range](const std::pair<CellRange, int32_t>& p) { return detail::covers(range, p.first); };
    paints.erase(std::remove_if(paints.begin(), paints.end(), covered), paints.end());
    paints.emplace_back(range, colour);
}
}  // namespace

int32_t Sheet::setInteriorColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        paint(colours_, range, colour);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setColumnWidth(int64_t column, double width) noexcept {
    try {
        if (column < 1 || column > host::kMaxColumns) return kErrApplication;
        // The negated test also refuses NaN.
        if (!(width >= 0.0 && width <= 255.0)) return kErrApplication;
        columnWidths_[column] = width;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// The search runs newest first, so a later alignment wins over an earlier one that still overlaps.
std::optional<int32_t> Sheet::horizontalAlignment(int64_t row, int64_t column) const {
    for (auto it = alignments_.rbegin(); it != alignments_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<int32_t> Sheet::interiorColor(int64_t row, int64_t column) const {
    for (auto it = colours_.rbegin(); it != colours_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<double> Sheet::columnWidth(int64_t column) const {
    auto it = columnWidths_.find(column);
    if (it == columnWidths_.end()) return std::nullopt;
    return it->second;
}

// ---- the user's and the tests' hands --------------------------------------------------------------

int32_t Sheet::type(std::string_view a1, const CellValue& value) noexcept {
    // Only the address's first cell is typed. The value goes through write, so protection is
    // checked and the change reported.
    auto r = a1::parse(a1);
    if (!r) return kErrApplication;
    return write(CellRange{r->row1, r->column1, r->row1, r->column1}, &value, 1, 1);
}

// A bad address or a failed read gives the empty value.
CellValue Sheet::get(std::string_view a1) const {
    auto r = a1::parse(a1);
    CellValue out;
    if (!r || cell(r->row1, r->column1, out) != kOk) return CellValue{};
    return out;
}

// The value is written over the whole range with no protection check. A bad address throws instead
// of answering an error. The workbook is told of the change through cellsChanged, not fireChange.
void Sheet::put(std::string_view a1, const CellValue& value) {
    auto r = a1::parse(a1);
    if (!r) throw std::invalid_argument("bad address: " + std::string(a1));
    for (int64_t c = r->column1; c <= r->column2; ++c) fillRows(c, r->row1, r->row2, value);
    workbook_.cellsChanged(*this, *r);
}

// filled_ counts the stored non-empty cells that the writes and erases above keep up to date.
int64_t Sheet::filledCellCount() const noexcept { return filled_; }

std::vector<std::pair<CellRange, CellValue>> Sheet::filledCells() const {
    std::vector<std::pair<CellRange, CellValue>> out;
    out.reserve(static_cast<size_t>(filled_));
    for (const auto& [column, runs] : cells_)
        for (const auto& [first, run] : runs)
            for (size_t k = 0; k < run.size(); ++k) {
                const int64_t row = first + static_cast<int64_t>(k);
                out.emplace_back(CellRange{row, column, row, column}, loaded(run[k]));
            }
    // The cells are collected column by column and then sorted by row, then column, so the list
    // reads row by row.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.first.row1 != b.first.row1 ? a.first.row1 < b.first.row1 : a.first.column1 < b.first.column1;
    });
    return out;
}

}  // namespace zel::standin
