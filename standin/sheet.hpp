// A sheet of the in-memory host: its cells (sparse; at most kMaxCells stored, and a block read or
// write beyond it answers 7), protection and the Locked format, the cell formats, visibility,
// selection, charts, controls and list objects, and the change handler of its module. A cell or
// range outside the sheet, a write onto locked cells of a protected sheet, hiding the last
// visible sheet, selecting a hidden sheet or a range of a sheet that is not active, and a tab
// name empty or in use answer 1004; a number read of a cell that holds no number answers 13;
// change handlers nest at most kMaxEventDepth deep (then 28, after the values are stored).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "standin/charts.hpp"
#include "standin/controls.hpp"
#include "standin/limits.hpp"
#include "standin/lists.hpp"
#include "zelcore/host.hpp"

namespace zel::standin {

class Workbook;

struct Hyperlink {
    host::CellRange anchor;
    std::string address;
    std::string textToDisplay;
};

class Sheet : public host::ISheet {
public:
    Sheet(Workbook& workbook, std::string codeName, std::string tabName);
    std::string codeName() const noexcept override { return codeName_; }
    std::string tabName() const noexcept override { return tabName_; }
    int32_t cell(int64_t row, int64_t column, host::CellValue& out) const noexcept override;
    int32_t block(const host::CellRange& range, std::vector<host::CellValue>& out) const noexcept override;
    // A one-column block as a chart series holds it (numbers in place); errors as block's.
    int32_t seriesBlock(const host::CellRange& range, SeriesValues& out) const noexcept;
    int32_t write(const host::CellRange& range, const host::CellValue* values, int64_t rows,
                  int64_t columns) noexcept override;
    int32_t writeNumbers(const host::CellRange& range, const double* values, int64_t rowStride,
                         int64_t columnStride) noexcept override;
    int32_t readNumbers(const host::CellRange& range, double* out, int64_t rowStride,
                        int64_t columnStride) const noexcept override;
    int32_t clearContents(const host::CellRange& range) noexcept override;
    int64_t lastFilledRow(int64_t column) const noexcept override;
    int32_t protect(const host::ProtectOptions& options) noexcept override;
    int32_t unprotect() noexcept override;
    bool isProtected() const noexcept override { return protected_; }
    int32_t setLocked(const host::CellRange& range, bool locked) noexcept override;
    int32_t locked(int64_t row, int64_t column, bool& out) const noexcept override;
    int32_t merge(const host::CellRange& range) noexcept override;
    int32_t setHorizontalAlignment(const host::CellRange& range, int32_t alignment) noexcept override;
    int32_t addHyperlink(const host::CellRange& anchor, std::string_view address,
                         std::string_view textToDisplay) noexcept override;
    int32_t setInteriorColor(const host::CellRange& range, int32_t colour) noexcept override;
    // cell_formats.cpp
    int32_t setFontColor(const host::CellRange& range, int32_t colour) noexcept override;
    int32_t setBorderLineStyle(const host::CellRange& range, int32_t border, int32_t lineStyle) noexcept override;
    int32_t setBorderWeight(const host::CellRange& range, int32_t border, int32_t weight) noexcept override;
    int32_t setBorderColorIndex(const host::CellRange& range, int32_t border, int32_t colorIndex) noexcept override;
    int32_t setColumnWidth(int64_t column, double width) noexcept override;
    int32_t setNumberFormat(const host::CellRange& range, std::string_view format) noexcept override;
    int32_t setShrinkToFit(const host::CellRange& range, bool shrink) noexcept override;
    int32_t setRowHeight(int64_t row1, int64_t row2, double height) noexcept override;
    int32_t setInteriorPattern(const host::CellRange& range, int32_t pattern) noexcept override;
    int32_t visible() const noexcept override { return visible_; }
    int32_t setVisible(int32_t visible) noexcept override;
    int32_t select() noexcept override;
    int32_t selectRange(const host::CellRange& range) noexcept override;
    int32_t activeCell(int64_t& row, int64_t& column) const noexcept override;
    int32_t setTabName(std::string_view name) noexcept override;
    int32_t chartCount() const noexcept override { return static_cast<int32_t>(charts_.size()); }
    host::IChart* chartByIndex(int32_t index) noexcept override;
    host::IChart* chartByName(std::string_view name) noexcept override;
    host::IControl* control(std::string_view name) noexcept override;
    host::IListObject* listObject(std::string_view name) noexcept override;
    host::IListObject* listObjectByIndex(int32_t index) noexcept override;
    // The block of the stored (non-empty) cells (sheet_used_range.cpp).
    int32_t usedRange(host::CellRange& out) const noexcept override;

    // ---- the stand-in's own side (the user's and the tests' hands) ----
    // The change handler of the sheet's module: runs inside write/clearContents when events are on.
    std::function<void(Sheet&, const host::CellRange&)> onChange;
    // Types a value as the user does (runs the change handler when events are on; ignores
    // protection of unlocked cells as the user would be refused on locked ones: returns 1004).
    int32_t type(std::string_view a1, const host::CellValue& value) noexcept;
    // Reads a cell by address (Empty for a bad address).
    host::CellValue get(std::string_view a1) const;
    // Sets a cell directly: no protection, no events (test set-up).
    void put(std::string_view a1, const host::CellValue& value);
    Chart& addChart(std::string name, int32_t seriesCount);
    Chart* chartNamed(std::string_view name) noexcept;
    Control& addControl(std::string name, std::string typeName);
    // Number of non-empty cells stored (the cost of a clear is proportional to it).
    int64_t filledCellCount() const noexcept;
    // The bytes of the texts that no cell holds any more and that the sheet keeps for a write of
    // them again (TextTable).
    size_t unheldTextBytes() const noexcept { return texts_.unheldBytes(); }
    // Every non-empty cell, ordered by row then column.
    std::vector<std::pair<host::CellRange, host::CellValue>> filledCells() const;
    const std::vector<host::CellRange>& merges() const noexcept { return merges_; }
    const std::vector<Hyperlink>& hyperlinks() const noexcept { return hyperlinks_; }
    // The format records the sheet holds (merges, alignments, links, colours, borders, number
    // formats, shrinks, patterns): a format set again over the same cells keeps this count.
    size_t formatRecordCount() const noexcept;
    std::optional<int32_t> horizontalAlignment(int64_t row, int64_t column) const;
    std::optional<int32_t> interiorColor(int64_t row, int64_t column) const;
    // The latest font colour and border line style set on a cell (nullopt: never set).
    std::optional<int32_t> fontColor(int64_t row, int64_t column) const;
    std::optional<int32_t> borderLineStyle(int64_t row, int64_t column, int32_t border) const;
    // The latest border weight and colour index set on a cell (nullopt: never set).
    std::optional<int32_t> borderWeight(int64_t row, int64_t column, int32_t border) const;
    std::optional<int32_t> borderColorIndex(int64_t row, int64_t column, int32_t border) const;
    host::ProtectOptions protectOptions() const noexcept { return protectOptions_; }
    const std::optional<host::CellRange>& selection() const noexcept { return selection_; }
    std::optional<double> columnWidth(int64_t column) const;
    // The formats last set on a cell (nullopt: never set); the row height of a row.
    std::optional<std::string> numberFormat(int64_t row, int64_t column) const;
    std::optional<bool> shrinkToFit(int64_t row, int64_t column) const;
    std::optional<double> rowHeight(int64_t row) const;
    std::optional<int32_t> borderLineStyle(int64_t row, int64_t column) const;
    std::optional<int32_t> interiorPattern(int64_t row, int64_t column) const;
    ListObject& addListObject(std::string name, const host::CellRange& range);
    const std::vector<std::unique_ptr<Control>>& controls() const noexcept { return controls_; }
    const std::vector<std::unique_ptr<Chart>>& charts() const noexcept { return charts_; }

private:
    friend class ListObject;
    friend class Control;
    friend class Workbook;
    bool writable(const host::CellRange& range) const;
    // Runs the change handler when events are on; 28 when handlers nest too deep.
    int32_t fireChange(const host::CellRange& range);
    void storeCell(int64_t row, int64_t column, const host::CellValue& value);
    void eraseRows(int64_t column, int64_t row1, int64_t row2);
    void fillRows(int64_t column, int64_t row1, int64_t row2, const host::CellValue& value);
    void storeRows(int64_t column, int64_t row1, const host::CellValue* values, int64_t stride, int64_t count);
    // The stored cells of rows row1..row2 of a column, in row order.
    void collectRows(int64_t column, int64_t row1, int64_t row2,
                     std::vector<std::pair<int64_t, host::CellValue>>& out) const;

    // One stored cell: a number in place, a text as its entry in the sheet's text table.
    struct StoredCell {
        double number = 0.0;
        uint32_t payload = 0;  // text entry, error code or boolean
        host::CellKind kind = host::CellKind::Empty;
    };
    // A run of consecutive non-empty cells of one column, keyed by its first row.
    using Run = std::vector<StoredCell>;
    using ColumnRuns = std::map<int64_t, Run>;
    // The sheet's texts, each stored once with the count of the cells that hold it. A text that no
    // cell holds any more stays for a while: a text written again soon after (a sheet cleared and
    // written anew) takes its entry back without being stored again. They are all let go when more
    // of them gather than kMostUnheldTexts and than the texts held, or more of their bytes than
    // kMostUnheldTextBytes and than the bytes held (each text counted with its entry's own cost), so
    // that the texts kept never take more memory than the larger of that bound and what the cells
    // hold, and letting them go (a pass over every entry) costs no more than their writing did.
    class TextTable {
    public:
        uint32_t intern(std::string_view text);
        void release(uint32_t entry) noexcept;
        const std::string& text(uint32_t entry) const noexcept { return *texts_[entry]; }
        size_t unheldBytes() const noexcept { return unheldBytes_; }
        // Whether any cell holds a text (an erase of cells that hold none has nothing to release).
        bool anyHeld() const noexcept { return heldCells_ > 0; }

    private:
        void forgetUnheld() noexcept;
        size_t unheld_ = 0;
        size_t heldCells_ = 0;  // the sum of uses_
        // The bytes of the texts held and unheld, each with kTextEntryCost.
        size_t heldBytes_ = 0;
        size_t unheldBytes_ = 0;
        // Not noexcept: the standard library's table then keeps each text's hash beside it and
        // compares those first, instead of hashing every text its search passes again.
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> index_;
        std::vector<const std::string*> texts_;  // entry -> key of index_
        std::vector<uint32_t> uses_;
        std::vector<uint32_t> free_;
    };
    StoredCell stored(const host::CellValue& value);
    host::CellValue loaded(const StoredCell& cell) const;
    void drop(const StoredCell& cell) noexcept;
    // Replaces rows row1..row1 + count - 1 of a column by the cells cellAt(0..count - 1) makes
    // (Empty ones are not stored).
    template <class MakeCell>
    void assignRows(int64_t column, int64_t row1, int64_t count, MakeCell&& cellAt);
    template <class MakeCell>
    struct NumberCells;
    const StoredCell* find(int64_t row, int64_t column) const noexcept;
    // A run erased is kept, emptied, for the next run stored (a clear and a write of the same
    // tables then take no memory from the allocator): at most kMostSpareRuns of them, each of at
    // most kMostSpareCells cells' capacity.
    void keepSpare(ColumnRuns::node_type run) noexcept;
    ColumnRuns::iterator storeFresh(ColumnRuns& runs, ColumnRuns::const_iterator hint, int64_t row, size_t cells);

    Workbook& workbook_;
    std::string codeName_, tabName_;
    // column -> runs of non-empty cells; only non-empty cells are stored
    std::map<int64_t, ColumnRuns> cells_;
    std::vector<ColumnRuns::node_type> spareRuns_;
    TextTable texts_;
    // column -> runs of the Locked format: each key is the first row of a run that lasts to the
    // next key; rows above the first key, and columns without an entry, are locked (the
    // default). Neighbouring runs always differ, and the first run is an unlocked one.
    std::map<int64_t, std::map<int64_t, bool>> lockedOverrides_;
    bool protected_ = false;
    host::ProtectOptions protectOptions_;
    int32_t visible_ = -1;
    std::vector<std::unique_ptr<Chart>> charts_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<host::CellRange> merges_;
    std::vector<Hyperlink> hyperlinks_;
    std::vector<std::pair<host::CellRange, int32_t>> alignments_;
    std::vector<std::pair<host::CellRange, int32_t>> colours_;
    std::vector<std::pair<host::CellRange, int32_t>> fontColours_;
    struct BorderFormat {
        host::CellRange range;
        int32_t border, lineStyle;
    };
    std::vector<BorderFormat> borders_;        // line styles
    std::vector<BorderFormat> borderWeights_;  // lineStyle holds the weight
    std::vector<BorderFormat> borderColourIndexes_;
    std::map<int64_t, double> columnWidths_;
    std::vector<std::pair<host::CellRange, std::string>> numberFormats_;
    std::vector<std::pair<host::CellRange, bool>> shrinks_;
    std::vector<std::pair<host::CellRange, int32_t>> patterns_;
    std::map<int64_t, double> rowHeights_;
    std::optional<host::CellRange> selection_;
    int64_t filled_ = 0;  // number of stored cells
    std::vector<std::unique_ptr<ListObject>> listObjects_;
};

}  // namespace zel::standin
