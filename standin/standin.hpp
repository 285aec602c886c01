// The in-memory spreadsheet host of this machine: the other side of zelcore/host.hpp, used by
// the tests and by zelwork. It knows nothing of the library's internals; it reaches the library
// only through the C entries (zelcore.h), which it is handed as function pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zelcore/host.hpp"
#include "zelcore/zelcore.h"

namespace zel::standin {

class Workbook;
class Sheet;

// The most cells a sheet stores, and the most a single block read returns: beyond it an
// operation answers "out of memory" (error 7) instead of exhausting the process.
inline constexpr int64_t kMaxCells = 8388608;
// Event handlers (sheet changes, control changes) nest at most this deep; a write that would
// run a handler deeper answers "out of stack space" (error 28) after storing its values.
inline constexpr int32_t kMaxEventDepth = 100;

// ---- application -----------------------------------------------------------------------------
class Application : public host::IApplication {
public:
    bool screenUpdating() const noexcept override { return screenUpdating_; }
    void setScreenUpdating(bool on) noexcept override { screenUpdating_ = on; }
    bool enableEvents() const noexcept override { return enableEvents_; }
    void setEnableEvents(bool on) noexcept override { enableEvents_ = on; }
    int32_t calculation() const noexcept override { return calculation_; }
    // Back to automatic, the workbook computes the formulas whose sources changed meanwhile.
    void setCalculation(int32_t mode) noexcept override;
    // Computes every cell formula of the workbook, counts the recalculations and runs
    // onCalculate (a handler that throws answers 1004).
    int32_t calculate() noexcept override;
    int64_t calculateCount() const noexcept { return calculateCount_; }
    // Stands for the workbook's formulas: a test fills the cells that they would recompute.
    std::function<void()> onCalculate;
    host::ISheet* activeSheet() noexcept override;
    int32_t zoomToSelection() noexcept override;
    void setActive(Sheet* sheet) noexcept { active_ = sheet; }
    // The sheet and range the window was last zoomed to (ActiveWindow.Zoom = True).
    struct Zoom {
        std::string sheetCodeName;
        host::CellRange range;
    };
    const std::optional<Zoom>& zoom() const noexcept { return zoom_; }

private:
    friend class Workbook;
    Workbook* workbook_ = nullptr;  // whose formulas Calculate computes
    bool screenUpdating_ = true;
    bool enableEvents_ = true;
    int32_t calculation_ = host::kCalculationAutomatic;
    int64_t calculateCount_ = 0;
    Sheet* active_ = nullptr;
    std::optional<Zoom> zoom_;
};

// ---- charts ----------------------------------------------------------------------------------
// The values of a series' range as the series holds them: one kind and one number per cell (the
// number 0 for a cell that holds none), and the few cells that are neither a number nor empty
// kept aside whole. Read cell by cell (operator[], iteration: each a CellValue) or as numbers.
class SeriesValues {
public:
    size_t size() const noexcept { return kinds_.size(); }
    bool empty() const noexcept { return kinds_.empty(); }
    host::CellKind kind(size_t i) const noexcept { return static_cast<host::CellKind>(kinds_[i]); }
    // The number of cell i; 0 for a cell that holds none.
    double number(size_t i) const noexcept { return numbers_[i]; }
    const std::vector<double>& numbers() const noexcept { return numbers_; }
    // Cell i as it was (a copy).
    host::CellValue operator[](size_t i) const;
    std::vector<host::CellValue> cells() const;

    class const_iterator {
    public:
        using value_type = host::CellValue;
        using difference_type = std::ptrdiff_t;
        using reference = host::CellValue;
        using pointer = void;
        using iterator_category = std::input_iterator_tag;
        const_iterator(const SeriesValues* owner, size_t i) : owner_(owner), i_(i) {}
        host::CellValue operator*() const { return (*owner_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.i_ != b.i_; }

    private:
        const SeriesValues* owner_;
        size_t i_;
    };
    using iterator = const_iterator;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Filling (the chart's binding).
    void clear() noexcept;
    void reserve(size_t n);
    void pushNumber(double v) {
        kinds_.push_back(static_cast<uint8_t>(host::CellKind::Number));
        numbers_.push_back(v);
    }
    void push(const host::CellValue& v);
    // Empty cells up to n.
    void padTo(size_t n);
    void swap(SeriesValues& other) noexcept;

    friend bool operator==(const SeriesValues&, const SeriesValues&) = default;
    friend bool operator==(const SeriesValues& a, const std::vector<host::CellValue>& b);

private:
    std::vector<uint8_t> kinds_;  // host::CellKind of each cell
    std::vector<double> numbers_;
    std::vector<std::pair<size_t, host::CellValue>> others_;  // texts, Booleans, errors, by cell
};

struct SeriesBinding {
    std::string sheetCodeName;     // empty when never bound
    host::CellRange range;
    SeriesValues values;  // the range's values as the chart shows them now
    bool unread = false;  // bound to a sheet of the chart's workbook since the last reading
};

struct Series {
    SeriesBinding xValues;
    SeriesBinding values;
    bool filtered = false;
};

// A chart's series show their ranges as the cells hold them: read through series(), a series
// that a cell write has passed since is read again from its range (as a spreadsheet redraws).
// Binding a series to a sheet of the chart's own workbook checks the range at once and reads its
// values when the series is next read (as a spreadsheet draws once the macro gives the screen
// back), so a run that binds many series pays for no copies it does not show.
class Chart : public host::IChart {
public:
    Chart(std::string name, int32_t seriesCount, const Workbook* workbook = nullptr);
    std::string name() const noexcept override { return name_; }
    int32_t seriesCount() const noexcept override { return static_cast<int32_t>(series_.size()); }
    int32_t setSeriesXValues(int32_t series, host::ISheet* source, const host::CellRange& range) noexcept override;
    int32_t setSeriesValues(int32_t series, host::ISheet* source, const host::CellRange& range) noexcept override;
    int32_t setSeriesFiltered(int32_t series, bool filtered) noexcept override;
    int32_t seriesFiltered(int32_t series, bool& filtered) const noexcept override;
    int32_t axisScale(int32_t axis, host::AxisScale& out) const noexcept override;
    int32_t setAxisMinimum(int32_t axis, double value) noexcept override;
    int32_t setAxisMaximum(int32_t axis, double value) noexcept override;
    int32_t setAxisMajorUnit(int32_t axis, double value) noexcept override;

    // For tests and zelwork: the series, 1-based (nullptr outside), with the values its ranges
    // hold now.
    const Series* series(int32_t n) const noexcept;
    const host::AxisScale& axis(int32_t n) const noexcept { return axes_[n == 2 ? 1 : 0]; }
    // Binds a series to ranges of the workbook's sheets, as the workbook's chart design does
    // (X values, then values); an empty X sheet leaves the X values unbound.
    int32_t bindSeries(int32_t series, Sheet* xSheet, const host::CellRange& xRange, Sheet* valuesSheet,
                       const host::CellRange& valuesRange) noexcept;

private:
    // Reads every bound range again when the workbook's cells changed since the last reading,
    // and the ranges bound since.
    void refresh() const noexcept;
    bool ownSheet(const host::ISheet* source) const noexcept;
    std::string name_;
    mutable std::vector<Series> series_;
    host::AxisScale axes_[2];
    const Workbook* workbook_ = nullptr;
    mutable uint64_t readAt_ = 0;  // the workbook's revision of the last reading
    mutable bool unread_ = false;  // a series was bound since the last reading
};

// ---- controls --------------------------------------------------------------------------------
// A control of a sheet or a form. Setting Value (or ListIndex, Text) from code raises onChange
// (the control's Change or Click) only when the value changes, whatever the event switch says; a
// button's click handler runs through click(). The option buttons of one sheet or form with the
// same group name form one group: switching one on switches the others off (without an event for
// them). Clearing a combo box's list keeps its text.
class Control : public host::IControl {
public:
    Control(std::string name, std::string typeName);
    std::string name() const noexcept override { return name_; }
    std::string typeName() const noexcept override { return type_; }
    int32_t value(host::CellValue& out) const noexcept override;
    int32_t setValue(const host::CellValue& value) noexcept override;
    int32_t text(std::string& out) const noexcept override;
    int32_t setText(std::string_view text) noexcept override;
    int32_t caption(std::string& out) const noexcept override;
    int32_t setCaption(std::string_view caption) noexcept override;
    int32_t visible(bool& out) const noexcept override;
    int32_t setVisible(bool visible) noexcept override;
    int32_t enabled(bool& out) const noexcept override;
    int32_t setEnabled(bool enabled) noexcept override;
    int32_t backColor(int32_t& out) const noexcept override;
    int32_t setBackColor(int32_t colour) noexcept override;
    int32_t clearList() noexcept override;
    int32_t addItem(std::string_view item) noexcept override;
    int32_t listCount(int32_t& out) const noexcept override;
    int32_t listItem(int32_t row, int32_t column, std::string& out) const noexcept override;
    int32_t setListItem(int32_t row, int32_t column, std::string_view item) noexcept override;
    int32_t listIndex(int32_t& out) const noexcept override;
    int32_t setListIndex(int32_t index) noexcept override;
    int32_t groupName(std::string& out) const noexcept override;
    int32_t setGroupName(std::string_view group) noexcept override;
    int32_t style(int32_t& out) const noexcept override {
        out = style_;
        return host::kOk;
    }
    // 0 (drop-down combo) or 2 (drop-down list); another style is error 380.
    int32_t setStyle(int32_t style) noexcept override;

    std::function<void(Control&)> onChange;  // Change / Click of the workbook's code
    // The user's click: a check box or toggle flips, an option button switches on, a button or
    // label runs its click handler. Returns the host's status (28 when handlers nest too deep).
    int32_t click() noexcept;
    // The user's entry of a value (as setValue; a combo box takes a text its list lacks, unless
    // its Style is the drop-down list: then only an item of the list, else error 380).
    int32_t enter(const host::CellValue& value) noexcept;
    bool isToggle() const noexcept;

private:
    int32_t changed() noexcept;  // runs onChange (bounded nesting)
    void updateListIndex();
    void deselectOtherOptions();

    friend class Sheet;
    friend class Form;
    // The controls of the sheet or form that holds this one (its option group's candidates).
    std::vector<std::unique_ptr<Control>>* siblings_ = nullptr;
    std::string group_;
    std::string name_, type_;
    host::CellValue value_;
    std::string caption_;
    bool visible_ = true, enabled_ = true;
    int32_t backColor_ = 0xFFFFFF;
    int32_t style_ = host::kComboDropDown;
    std::vector<std::vector<std::string>> list_;
    int32_t listIndex_ = -1;
};

// ---- list objects ----------------------------------------------------------------------------
// A table of a sheet: its range holds the header row and the data body below it.
class ListObject : public host::IListObject {
public:
    ListObject(Sheet& sheet, std::string name, const host::CellRange& range);
    std::string name() const noexcept override { return name_; }
    int32_t dataBodyRange(host::CellRange& out, bool& hasBody) const noexcept override;
    // The new range (header row included) keeps the header row where it is.
    int32_t resize(const host::CellRange& range) noexcept override;
    // Sorts the data body's rows by one sheet column of the table (stable; blanks last).
    int32_t sort(int64_t column, bool ascending) noexcept override;

    const host::CellRange& range() const noexcept { return range_; }

private:
    Sheet& sheet_;
    std::string name_;
    host::CellRange range_;
};

// ---- sheets ----------------------------------------------------------------------------------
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
    // The sheet's texts, each stored once with the count of the cells that hold it.
    class TextTable {
    public:
        uint32_t intern(std::string_view text);
        void release(uint32_t entry) noexcept;
        const std::string& text(uint32_t entry) const noexcept { return *texts_[entry]; }

    private:
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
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
    const StoredCell* find(int64_t row, int64_t column) const noexcept;

    Workbook& workbook_;
    std::string codeName_, tabName_;
    // column -> runs of non-empty cells; only non-empty cells are stored
    std::map<int64_t, ColumnRuns> cells_;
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

// ---- cell formulas ---------------------------------------------------------------------------
// One cell of a sheet, by its sheet's code name.
struct CellRef {
    std::string sheetCodeName;
    int64_t row = 1, column = 1;
};

// A cell that the workbook fills by a formula: a formula function of the library (its exported
// name) called with the values of the argument cells, as a spreadsheet passes cell values to a
// formula function; or, without a function, a reference that shows its one argument cell as the
// cell holds it (an empty cell shows empty). The argument cells are the formula's sources.
struct FormulaCell {
    CellRef cell;
    std::string function;
    std::vector<CellRef> arguments;
};

// How the workbook's formulas reach the library: the formula entry of an exported name
// (nullptr when there is none) and the release of the values the entries return.
struct FormulaFunctions {
    std::function<ZelFormulaFn(std::string_view exportName)> find = nullptr;
    void (*release)(ZelValue*) = nullptr;
};

// ---- workbook --------------------------------------------------------------------------------
class Workbook : public host::IWorkbook {
public:
    explicit Workbook(std::string folder = ".");
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    host::IApplication* application() noexcept override { return &app_; }
    std::string folder() const noexcept override { return folder_; }
    int32_t sheetCount() const noexcept override { return static_cast<int32_t>(sheets_.size()); }
    host::ISheet* sheetByIndex(int32_t index) noexcept override;
    host::ISheet* sheetByCodeName(std::string_view codeName) noexcept override;
    host::ISheet* sheetByTabName(std::string_view tabName) noexcept override;

    Application& app() noexcept { return app_; }
    Sheet& addSheet(std::string codeName, std::string tabName);
    Sheet& sheet(std::string_view codeName);  // throws std::out_of_range when missing
    const std::vector<std::unique_ptr<Sheet>>& sheets() const noexcept { return sheets_; }
    void setFolder(std::string folder) { folder_ = std::move(folder); }

    // The workbook's own events (bound from the library's event catalogue).
    std::function<void()> onOpen;
    std::function<bool(bool cancel)> onBeforeClose;  // returns the event's Cancel
    // The user opens the workbook: runs the Open handler (events on).
    void open();
    // The user closes the workbook: runs the BeforeClose handler when events are on; true when
    // the close goes ahead (the handler did not cancel it), after which the workbook is closed.
    bool close();
    bool isClosed() const noexcept { return closed_; }

    // ---- cell formulas (formulas.cpp) ----
    // The workbook computes a formula cell from its sources whenever one of them changes, by
    // whatever hand (the user, a procedure, a set-up put), with events on or off, and raises no
    // change event for it; in manual calculation it waits for Calculate or the return to
    // automatic. A value written, put or cleared onto a formula cell replaces the formula, as in
    // a spreadsheet: the cell keeps that value from then on.
    // Adds a formula (replacing one of the same cell) and computes it.
    void addFormula(FormulaCell formula);
    const std::vector<FormulaCell>& formulas() const noexcept { return formulas_; }
    // The formula of a cell, nullptr when the cell holds none.
    const FormulaCell* formulaAt(std::string_view codeName, int64_t row, int64_t column) const noexcept;
    // Connects the formula functions of a library and computes every formula.
    void setFormulaFunctions(FormulaFunctions functions);
    // Computes every formula (Calculate).
    void recalculate() noexcept;
    // Told by a sheet whose cells of `range` changed. Counts the change (revision()).
    void cellsChanged(const Sheet& sheet, const host::CellRange& range) noexcept;
    // Grows with every change of a cell of the workbook.
    uint64_t revision() const noexcept { return revision_; }

private:
    friend class Application;
    // Computes the formulas that read a cell of `changed` (and those that read them, in rounds),
    // or every formula when `everything`.
    void recalculateFrom(std::vector<std::pair<const Sheet*, host::CellRange>> changed, bool everything);
    host::CellValue evaluate(const FormulaCell& formula);

    bool closed_ = false;
    Application app_;
    std::string folder_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<FormulaCell> formulas_;
    FormulaFunctions functions_;
    uint64_t revision_ = 1;
    bool calculating_ = false;       // a formula is being computed
    bool recalculationDue_ = false;  // sources changed while calculation was manual
};

// ---- dialogs, debug output, folder choice ---------------------------------------------------
struct MessageBox {
    std::string prompt;
    int32_t buttons = 0;  // button set + icon
    std::string title;
    int32_t answer = 0;
};

class Dialogs : public host::IDialogs {
public:
    int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title, int32_t& answer) noexcept override;
    int32_t chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter,
                       std::string& path, bool& chosen) noexcept override;

    // Answers for the next questions (Yes/No, Yes/No/Cancel boxes), in order. OK-only boxes are
    // answered OK without a script. An unscripted question calls onUnscripted and answers Cancel.
    void scriptAnswer(int32_t answer) { answers_.push_back(answer); }
    // Files for the next file choices; std::nullopt cancels.
    void scriptFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    std::vector<MessageBox> shown;
    std::function<void(const MessageBox&)> onUnscripted;  // default: print to stderr and abort
    size_t pendingAnswers() const noexcept { return answers_.size(); }
    // Titles of the file choices shown, in order.
    std::vector<std::string> fileTitles;
    size_t pendingFiles() const noexcept { return files_.size(); }

private:
    std::deque<int32_t> answers_;
    std::deque<std::optional<std::string>> files_;
};

// The shell's folder dialog: only its root folder (startFolder) and the folders below it can be
// chosen. A scripted folder outside the root cannot come from the dialog: it is refused (the
// choice answers as cancelled and onRefused is told). A chosen folder is returned as an
// absolute, normal path.
class FolderChoice : public host::IFolderChoice {
public:
    int32_t chooseFolder(std::string_view title, std::string_view startFolder, std::string& folder,
                         bool& chosen) noexcept override;
    void scriptFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }
    std::vector<std::string> titles;
    // The root folder of each choice shown, in order.
    std::vector<std::string> roots;
    std::function<void(std::string_view)> onUnscripted;  // default: print to stderr and abort
    // A scripted folder outside the root (folder, root); default: print to stderr and abort.
    std::function<void(std::string_view, std::string_view)> onRefused;
    // Whether `folder` is `root` or a folder below it (both made absolute and normal; an empty
    // root allows every folder).
    static bool isInside(std::string_view folder, std::string_view root);
    size_t pendingFolders() const noexcept { return folders_.size(); }

private:
    std::deque<std::optional<std::string>> folders_;
};

// The host's debug output: one record per call (a text with line breaks stays one record).
class DebugOutput : public host::IDebugOutput {
public:
    void print(std::string_view line) noexcept override;
    std::vector<std::string> lines;
};

// ---- user forms ----------------------------------------------------------------------------
// What the workbook holds of a form class: its caption and its controls as designed.
struct ControlDesign {
    std::string name;
    std::string typeName;  // "ComboBox", "TextBox", "CheckBox", "OptionButton", "ToggleButton",
                           // "CommandButton", "Label", "MultiPage", "ListBox"
    std::string caption;
    host::CellValue value;  // initial value (Empty: the kind's own; False for toggles)
    bool visible = true;
    std::string group;  // option group name ("" : the form's own group)
    std::vector<std::string> list;
};

// The system colour of a dialog's face (the button face), a new form's BackColor; its labels
// take the same colour unless designed otherwise.
inline constexpr int32_t kButtonFaceColor = static_cast<int32_t>(0x8000000FU);

struct FormDesign {
    std::string name;
    std::string caption;
    std::vector<ControlDesign> controls;
    int32_t backColor = kButtonFaceColor;
};

class FormFactory;

// One instance of a form class. The factory keeps a closed instance alive (detached) until the
// factory goes, so that a handler running on it never sees it freed.
class Form : public host::IForm {
public:
    Form(FormFactory& factory, const FormDesign& design);
    std::string name() const noexcept override { return name_; }
    std::string caption() const noexcept override { return caption_; }
    int32_t setCaption(std::string_view caption) noexcept override;
    int32_t backColor(int32_t& out) const noexcept override {
        out = backColor_;
        return host::kOk;
    }
    host::IControl* control(std::string_view name) noexcept override;
    int32_t show(bool modal) noexcept override;
    int32_t hide() noexcept override;
    int32_t unload() noexcept override;
    bool isLoaded() const noexcept override { return loaded_; }
    bool isVisible() const noexcept override { return visible_; }

    bool isModal() const noexcept { return modal_; }
    Control* controlNamed(std::string_view name) noexcept;
    const std::vector<std::unique_ptr<Control>>& controls() const noexcept { return controls_; }

private:
    friend class FormFactory;
    FormFactory& factory_;
    std::string name_, caption_;
    int32_t backColor_ = kButtonFaceColor;
    std::vector<std::unique_ptr<Control>> controls_;
    bool loaded_ = true, visible_ = false, modal_ = false;
};

// The registry of the workbook's form classes and their default instances.
class FormFactory : public host::IFormFactory {
public:
    host::IForm* form(std::string_view name) noexcept override;
    void unloadAll() noexcept override;

    // Adds a form class (replacing one of the same name).
    void define(FormDesign design);
    bool knows(std::string_view name) const noexcept;
    const std::vector<FormDesign>& classes() const noexcept { return classes_; }
    // The default instance when it exists (no Initialize, nothing created); nullptr otherwise.
    Form* loaded(std::string_view name) noexcept override;
    // A handler of the form class: control "" with event "Initialize", or a control's
    // "Change" / "Click". Bound handlers are wired into every new instance.
    void bind(std::string_view form, std::string_view control, std::string_view event, std::function<void()> handler);
    // The user's part while a modal form is open, run inside Show; when it returns with the form
    // still shown, the user closes it. Without it a modal form closes at once.
    std::function<void(Form&)> onModal;
    // Names of the forms shown, in order (modal ones marked "(modal)").
    std::vector<std::string> shownLog;
    // Frees the closed instances. Only for the host's own top level, when no entry of the
    // library runs (an entry may still hold a control of a form it closed).
    void collectClosed() noexcept;

private:
    friend class Form;
    struct Binding {
        std::string form, control, event;
        std::function<void()> handler;
    };
    void dropInstance(Form& form) noexcept;
    std::vector<FormDesign> classes_;
    std::vector<Binding> bindings_;
    std::vector<std::unique_ptr<Form>> instances_;  // the loaded default instances
    std::vector<std::unique_ptr<Form>> closed_;     // closed instances, kept alive
    int32_t modalDepth_ = 0;
};

// ---- the whole host ----------------------------------------------------------------------------
// The entries of a zelcore library that the host calls at start and end.
struct LibraryEntries {
    int32_t (*registerDocument)(int32_t, void*) = nullptr;
    int32_t (*registerService)(int32_t, void*) = nullptr;
    void (*setThisWorkbook)(void*) = nullptr;
    void (*tearDown)() = nullptr;
    const ZelEventInfo* (*eventCatalog)(int32_t*) = nullptr;
    void (*releaseValue)(ZelValue*) = nullptr;
    // The formula entry of an exported name (nullptr when the library has none): what the
    // workbook's cell formulas call.
    std::function<ZelFormulaFn(std::string_view exportName)> formulaEntry = nullptr;
};

struct Host {
    std::unique_ptr<Workbook> workbook;
    Dialogs dialogs;
    DebugOutput debug;
    FolderChoice folders;
    FormFactory forms;
    // Lines of the library's event catalogue that named nothing of this host (set by connect).
    std::vector<std::string> unboundEvents;
    // Told after each event handler bound from the catalogue returns, with the exported name of
    // its entry (zelwork asks the library there whether that entry ended through an error).
    std::function<void(std::string_view entry)> onHandlerReturn;
};

// The default workbook: every sheet of the catalogue in catalogue order, with its code name, its
// tab name, its charts with the series of the workbook's chart design, and its cell formulas
// (computed once a library's formula functions are connected).
std::unique_ptr<Workbook> makeDefaultWorkbook(std::string folder = ".");
// Code names of the documents by catalogue number (1-based; ZEL_DOC_ThisWorkbook is the workbook).
std::string_view documentCodeName(int32_t number) noexcept;
// A host with the default workbook.
std::unique_ptr<Host> makeDefaultHost(std::string folder = ".");
// The workbook's user forms with their captions and controls.
void defineDefaultForms(FormFactory& forms);
// Registers every document and service with the library, binds the event handlers from the
// library's event catalogue, calls SetThisWorkbook, then connects the workbook's formulas to
// the library's formula functions (which computes them).
void connect(Host& host, const LibraryEntries& library);
// Binds the handlers of the event catalogue to the host's sheets, controls, workbook and forms.
// Returns the catalogue lines that name no document, form or control of the host.
std::vector<std::string> bindEvents(Host& host, const ZelEventInfo* events, int32_t count,
                                    void (*releaseValue)(ZelValue*) = nullptr);

}  // namespace zel::standin
