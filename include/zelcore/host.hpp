// zelcore — the host interface.
//
// A host (the spreadsheet application, or the in-memory stand-in of this machine) implements
// these interfaces and hands them to the library through zel_RegisterDocument,
// zel_RegisterService and SetThisWorkbook. Every method is noexcept: failures come back as a
// run-time error number (0 = success), which the library raises on its side.
//
// Events: with events on, a cell write of a sheet with a change handler runs the handler before
// the write returns. The handler is the host's business: it calls back into the library through
// an exported entry. Such a nested entry never throws into the host. Control events (Change of
// text and combo boxes, Click of check boxes, option buttons, toggles and buttons) run whenever
// a value set by code or by the user really changes, whatever the application's event switch
// says. Which entry handles which event is told by the library's event catalogue
// (zel_EventCatalog of zelcore.h); the host binds its handlers from it.
//
// Addresses are 1-based: row 1..kMaxRows, column 1..kMaxColumns.
#ifndef ZELCORE_HOST_HPP
#define ZELCORE_HOST_HPP

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::host {

inline constexpr int64_t kMaxRows = 1048576;
inline constexpr int64_t kMaxColumns = 16384;

// Run-time error numbers a host returns.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kErrSubscript = 9;  // no such sheet, chart, series, control
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrInvalidCall = 5;
inline constexpr int32_t kErrObjectRequired = 424;
inline constexpr int32_t kErrApplication = 1004;  // refused (protection, hidden sheet ...)

// In a block of numbers (ISheet::writeNumbers), this one NaN leaves its cell empty; a cell never
// holds a NaN, so no number is lost by it.
inline constexpr uint64_t kEmptyCellBits = 0x7FF8'0000'0E3B'7E11ULL;
inline constexpr double kEmptyCellNumber = std::bit_cast<double>(kEmptyCellBits);
inline bool isEmptyCellNumber(double v) noexcept { return std::bit_cast<uint64_t>(v) == kEmptyCellBits; }

enum class CellKind : int32_t { Empty = 0, Number = 1, Text = 2, Boolean = 3, Error = 4 };

// The value of one cell. Error codes are the worksheet codes of zelcore.h (2042 = #N/A).
struct CellValue {
    CellKind kind = CellKind::Empty;
    double number = 0.0;
    std::string text;
    bool boolean = false;
    int32_t error = 0;

    static CellValue empty() { return {}; }
    static CellValue ofNumber(double v) {
        CellValue c;
        c.kind = CellKind::Number;
        c.number = v;
        return c;
    }
    static CellValue ofText(std::string v) {
        CellValue c;
        c.kind = CellKind::Text;
        c.text = std::move(v);
        return c;
    }
    static CellValue ofBoolean(bool v) {
        CellValue c;
        c.kind = CellKind::Boolean;
        c.boolean = v;
        return c;
    }
    static CellValue ofError(int32_t code) {
        CellValue c;
        c.kind = CellKind::Error;
        c.error = code;
        return c;
    }
    bool isEmpty() const { return kind == CellKind::Empty; }
    friend bool operator==(const CellValue&, const CellValue&) = default;
};

struct CellRange {
    int64_t row1 = 1, column1 = 1, row2 = 1, column2 = 1;  // inclusive, row1 <= row2, column1 <= column2
    int64_t rows() const { return row2 - row1 + 1; }
    int64_t columns() const { return column2 - column1 + 1; }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// The host's constant for "none" (a border's line style, a fill's pattern).
inline constexpr int32_t kXlNone = -4142;
// Combo-box styles (IControl::style).
inline constexpr int32_t kComboDropDown = 0;
inline constexpr int32_t kComboDropDownList = 2;
// The border index of Borders without an index: every edge of the range.
inline constexpr int32_t kAllBorders = 0;

struct AxisScale {
    double minimumScale = 0.0;
    double maximumScale = 0.0;
    double majorUnit = 0.0;
};

struct ProtectOptions {
    bool allowFiltering = false;
    bool allowSorting = false;
    bool allowFormattingRows = false;
    bool allowFormattingColumns = false;
};

class ISheet;

// A chart object on a sheet; series are numbered from 1 (FullSeriesCollection).
class IChart {
public:
    virtual ~IChart() = default;
    virtual std::string name() const noexcept = 0;
    virtual int32_t seriesCount() const noexcept = 0;
    // The series' X values / values are bound to a range of a sheet (its values at this time
    // are what the series shows).
    virtual int32_t setSeriesXValues(int32_t series, ISheet* source, const CellRange& range) noexcept = 0;
    virtual int32_t setSeriesValues(int32_t series, ISheet* source, const CellRange& range) noexcept = 0;
    virtual int32_t setSeriesFiltered(int32_t series, bool filtered) noexcept = 0;
    virtual int32_t seriesFiltered(int32_t series, bool& filtered) const noexcept = 0;
    // axis 1 = category (X), 2 = value (Y)
    virtual int32_t axisScale(int32_t axis, AxisScale& out) const noexcept = 0;
    virtual int32_t setAxisMinimum(int32_t axis, double value) noexcept = 0;
    virtual int32_t setAxisMaximum(int32_t axis, double value) noexcept = 0;
    virtual int32_t setAxisMajorUnit(int32_t axis, double value) noexcept = 0;
};

// A control on a sheet or a form (combo box, text box, check box, option button, label ...).
// Setting Value from code raises the control's Change/Click only when the value changes.
class IControl {
public:
    virtual ~IControl() = default;
    virtual std::string name() const noexcept = 0;
    virtual std::string typeName() const noexcept = 0;  // "ComboBox", "TextBox", "OptionButton" ...
    virtual int32_t value(CellValue& out) const noexcept = 0;
    virtual int32_t setValue(const CellValue& value) noexcept = 0;
    virtual int32_t text(std::string& out) const noexcept = 0;
    virtual int32_t setText(std::string_view text) noexcept = 0;
    virtual int32_t caption(std::string& out) const noexcept = 0;
    virtual int32_t setCaption(std::string_view caption) noexcept = 0;
    virtual int32_t visible(bool& out) const noexcept = 0;
    virtual int32_t setVisible(bool visible) noexcept = 0;
    virtual int32_t enabled(bool& out) const noexcept = 0;
    virtual int32_t setEnabled(bool enabled) noexcept = 0;
    virtual int32_t backColor(int32_t& out) const noexcept = 0;
    virtual int32_t setBackColor(int32_t colour) noexcept = 0;
    // list of a combo or list box: rows × columns
    virtual int32_t clearList() noexcept = 0;
    virtual int32_t addItem(std::string_view item) noexcept = 0;
    virtual int32_t listCount(int32_t& out) const noexcept = 0;
    virtual int32_t listItem(int32_t row, int32_t column, std::string& out) const noexcept = 0;
    virtual int32_t setListItem(int32_t row, int32_t column, std::string_view item) noexcept = 0;
    virtual int32_t listIndex(int32_t& out) const noexcept = 0;
    virtual int32_t setListIndex(int32_t index) noexcept = 0;
    // The option group of an option button: switching one on switches the others of its group
    // (same container, same group name) off.
    virtual int32_t groupName(std::string& out) const noexcept = 0;
    virtual int32_t setGroupName(std::string_view group) noexcept = 0;
    // The Style of a combo box: kComboDropDown (0, the user may type any text) or
    // kComboDropDownList (2, the user can only pick an item of the list).
    virtual int32_t style(int32_t& out) const noexcept = 0;
    virtual int32_t setStyle(int32_t style) noexcept = 0;
};

// A list object (table) of a sheet: a header row and the data body below it.
class IListObject {
public:
    virtual ~IListObject() = default;
    virtual std::string name() const noexcept = 0;
    // The data body; hasBody = false when the table has no body row (out is then the row below
    // the header).
    virtual int32_t dataBodyRange(CellRange& out, bool& hasBody) const noexcept = 0;
    // The table's new range, header row included; the header row stays where it is.
    virtual int32_t resize(const CellRange& range) noexcept = 0;
    // Sorts the body's rows by one sheet column of the table (stable, blanks last). On a
    // protected sheet the sort goes through when every cell of the body is unlocked (it then
    // only moves values between unlocked cells); a locked body is refused (1004).
    virtual int32_t sort(int64_t column, bool ascending) noexcept = 0;
};

class ISheet {
public:
    virtual ~ISheet() = default;
    virtual std::string codeName() const noexcept = 0;
    virtual std::string tabName() const noexcept = 0;

    // Cells.
    virtual int32_t cell(int64_t row, int64_t column, CellValue& out) const noexcept = 0;
    // All cells of a range, row by row.
    virtual int32_t block(const CellRange& range, std::vector<CellValue>& out) const noexcept = 0;
    // Writes `rows` × `columns` values (row by row) into the range from its top-left cell. A
    // source of one row (one column) repeats down (across) the range; other surplus cells get
    // #N/A. Refused as a whole (nothing stored) when a target cell is locked on a protected
    // sheet. With events on, the sheet's change handler runs once, with the range.
    virtual int32_t write(const CellRange& range, const CellValue* values, int64_t rows, int64_t columns) noexcept = 0;
    // Writes a rectangle of numbers into every cell of the range in one call: the value of the
    // cell in row i, column j of the range (from 0) is values[i * rowStride + j * columnStride],
    // so a row-major block, a column-major one or a transposed view goes in without a copy.
    // kEmptyCellNumber empties its cell. Protection, capacity and events as for write.
    virtual int32_t writeNumbers(const CellRange& range, const double* values, int64_t rowStride,
                                 int64_t columnStride) noexcept = 0;
    // Reads the range's numbers the same way into out (an empty cell reads 0). A cell that holds
    // anything else than a number is a type mismatch (13); out is then unspecified.
    virtual int32_t readNumbers(const CellRange& range, double* out, int64_t rowStride,
                                int64_t columnStride) const noexcept = 0;
    // Empties every cell of the range (ClearContents); protection and events as for write.
    virtual int32_t clearContents(const CellRange& range) noexcept = 0;
    // End(xlUp) from the last row of the column: the lowest non-empty row, 1 for an empty column.
    virtual int64_t lastFilledRow(int64_t column) const noexcept = 0;

    // Protection and formats.
    virtual int32_t protect(const ProtectOptions& options) noexcept = 0;
    virtual int32_t unprotect() noexcept = 0;
    virtual bool isProtected() const noexcept = 0;
    virtual int32_t setLocked(const CellRange& range, bool locked) noexcept = 0;
    virtual int32_t locked(int64_t row, int64_t column, bool& out) const noexcept = 0;
    virtual int32_t merge(const CellRange& range) noexcept = 0;
    virtual int32_t setHorizontalAlignment(const CellRange& range, int32_t alignment) noexcept = 0;
    virtual int32_t addHyperlink(const CellRange& anchor, std::string_view address,
                                 std::string_view textToDisplay) noexcept = 0;
    virtual int32_t setInteriorColor(const CellRange& range, int32_t colour) noexcept = 0;
    // Font.Color of every cell of the range (an RGB value: red + 256 green + 65536 blue).
    virtual int32_t setFontColor(const CellRange& range, int32_t colour) noexcept = 0;
    // Borders(border).LineStyle of every cell of the range: border 5 is the diagonal from the
    // top-left to the bottom-right corner, 5 to 12 the host's indexes, kAllBorders (0) every edge
    // (Borders.LineStyle); style 1 continuous, -4142 (kXlNone) none.
    virtual int32_t setBorderLineStyle(const CellRange& range, int32_t border, int32_t lineStyle) noexcept = 0;
    // Borders(border).Weight (1 hairline, 2 thin, -4138 medium, 4 thick) and
    // Borders(border).ColorIndex (an index of the host's palette: 3 red) of every cell of the range.
    virtual int32_t setBorderWeight(const CellRange& range, int32_t border, int32_t weight) noexcept = 0;
    virtual int32_t setBorderColorIndex(const CellRange& range, int32_t border, int32_t colorIndex) noexcept = 0;
    virtual int32_t setColumnWidth(int64_t column, double width) noexcept = 0;
    // NumberFormatLocal ("yyyy/m/d", "General" …), ShrinkToFit, RowHeight of the range's rows,
    // and Interior.Pattern (kXlNone removes the fill).
    virtual int32_t setNumberFormat(const CellRange& range, std::string_view format) noexcept = 0;
    virtual int32_t setShrinkToFit(const CellRange& range, bool shrink) noexcept = 0;
    virtual int32_t setRowHeight(int64_t row1, int64_t row2, double height) noexcept = 0;
    virtual int32_t setInteriorPattern(const CellRange& range, int32_t pattern) noexcept = 0;

    // Visibility and selection. visible: -1 shown, 0 hidden. Selecting a hidden sheet is 1004.
    virtual int32_t visible() const noexcept = 0;
    virtual int32_t setVisible(int32_t visible) noexcept = 0;
    virtual int32_t select() noexcept = 0;
    virtual int32_t selectRange(const CellRange& range) noexcept = 0;
    // The sheet's active cell (the top-left cell of its selection; A1 until something is selected).
    virtual int32_t activeCell(int64_t& row, int64_t& column) const noexcept = 0;
    // Renames the sheet's tab (1004 for an empty name or one that another sheet has).
    virtual int32_t setTabName(std::string_view name) noexcept = 0;

    // Charts (index from 1, in the order of the sheet's chart objects) and controls.
    virtual int32_t chartCount() const noexcept = 0;
    virtual IChart* chartByIndex(int32_t index) noexcept = 0;
    virtual IChart* chartByName(std::string_view name) noexcept = 0;
    virtual IControl* control(std::string_view name) noexcept = 0;
    virtual IListObject* listObject(std::string_view name) noexcept = 0;
    // ListObjects(index), from 1 in the order the sheet holds them (nullptr outside).
    virtual IListObject* listObjectByIndex(int32_t index) noexcept = 0;

    // UsedRange: the smallest block that holds every non-empty cell of the sheet; A1 alone for
    // a sheet without any.
    virtual int32_t usedRange(CellRange& out) const noexcept = 0;
};

// Calculation modes of the application (Application.Calculation).
inline constexpr int32_t kCalculationAutomatic = -4105;
inline constexpr int32_t kCalculationManual = -4135;

class IApplication {
public:
    virtual ~IApplication() = default;
    virtual bool screenUpdating() const noexcept = 0;
    virtual void setScreenUpdating(bool on) noexcept = 0;
    virtual bool enableEvents() const noexcept = 0;
    virtual void setEnableEvents(bool on) noexcept = 0;
    // Application.Calculation: kCalculationAutomatic or kCalculationManual.
    virtual int32_t calculation() const noexcept = 0;
    virtual void setCalculation(int32_t mode) noexcept = 0;
    // Application.Calculate: the workbook's formulas recalculate now, whatever the mode.
    virtual int32_t calculate() noexcept = 0;
    virtual ISheet* activeSheet() noexcept = 0;
    // ActiveWindow.Zoom = True: the window zooms so that the active sheet's selection fills it.
    virtual int32_t zoomToSelection() noexcept = 0;
};

class IWorkbook {
public:
    virtual ~IWorkbook() = default;
    virtual IApplication* application() noexcept = 0;
    virtual std::string folder() const noexcept = 0;
    virtual int32_t sheetCount() const noexcept = 0;
    virtual ISheet* sheetByIndex(int32_t index) noexcept = 0;  // 1-based
    virtual ISheet* sheetByCodeName(std::string_view codeName) noexcept = 0;
    virtual ISheet* sheetByTabName(std::string_view tabName) noexcept = 0;
};

// Message box buttons and answers (the host language's constants).
inline constexpr int32_t kOkOnly = 0;
inline constexpr int32_t kYesNoCancel = 3;
inline constexpr int32_t kYesNo = 4;
inline constexpr int32_t kCritical = 16;
inline constexpr int32_t kQuestion = 32;
inline constexpr int32_t kExclamation = 48;
inline constexpr int32_t kInformation = 64;
inline constexpr int32_t kAnswerOk = 1;
inline constexpr int32_t kAnswerCancel = 2;
inline constexpr int32_t kAnswerYes = 6;
inline constexpr int32_t kAnswerNo = 7;

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Shows a message box; `buttons` holds the button set plus the icon; the answer comes back.
    virtual int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title,
                           int32_t& answer) noexcept = 0;
    // A file choice dialog: chosen = false when the user cancels.
    virtual int32_t chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter,
                               std::string& path, bool& chosen) noexcept = 0;
};

class IFolderChoice {
public:
    virtual ~IFolderChoice() = default;
    virtual int32_t chooseFolder(std::string_view title, std::string_view startFolder, std::string& folder,
                                 bool& chosen) noexcept = 0;
};

class IDebugOutput {
public:
    virtual ~IDebugOutput() = default;
    virtual void print(std::string_view line) noexcept = 0;
};

// A user form: one default instance per form, created on first use (Initialize runs then) and
// dropped when the form closes (the user's close box or Unload); the next reference creates a
// new instance.
class IForm {
public:
    virtual ~IForm() = default;
    virtual std::string name() const noexcept = 0;
    virtual std::string caption() const noexcept = 0;
    virtual int32_t setCaption(std::string_view caption) noexcept = 0;
    // The form's own background colour (BackColor: 0xBBGGRR, or a system colour 0x800000nn).
    virtual int32_t backColor(int32_t& out) const noexcept = 0;
    // A control of the form by name (nullptr when the form has none of that name).
    virtual IControl* control(std::string_view name) noexcept = 0;
    // Modal: returns when the form has closed or been hidden (the user works on the form in
    // between, and its event handlers run nested). Modeless: shows the form and returns at once;
    // showing a form that is already shown modeless does nothing.
    virtual int32_t show(bool modal) noexcept = 0;
    virtual int32_t hide() noexcept = 0;
    // Closes the form and drops the instance (without Initialize or other handlers).
    virtual int32_t unload() noexcept = 0;
    virtual bool isLoaded() const noexcept = 0;
    virtual bool isVisible() const noexcept = 0;
};

class IFormFactory {
public:
    virtual ~IFormFactory() = default;
    // The default instance of the named form, created on first use; nullptr for an unknown form.
    virtual IForm* form(std::string_view name) noexcept = 0;
    // The default instance of the named form while it is loaded (its Initialize running
    // included), without creating one; nullptr while the form is closed.
    virtual IForm* loaded(std::string_view name) noexcept = 0;
    // Closes every open form without running its handlers (a stop of the whole run).
    virtual void unloadAll() noexcept = 0;
};

}  // namespace zel::host

#endif
