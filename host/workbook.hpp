// The library's side of the host: typed access to the workbook, its sheets, ranges and charts,
// the application flags, message boxes, debug output and the worksheet functions, over the host
// interface of zelcore/host.hpp. Every failure of the host is raised as a RuntimeError, and a
// stop left pending by a nested entry is re-raised as soon as the host call returns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/array2d.hpp"
#include "core/messages.hpp"
#include "core/transpose.hpp"
#include "core/variant.hpp"
#include "zelcore/host.hpp"

namespace zel::wb {

using core::Variant;
using core::VariantArray;

// ---- registration (life cycle) -------------------------------------------------------------
void setWorkbook(host::IWorkbook* workbook) noexcept;
bool registerDocument(int32_t number, void* document) noexcept;
bool registerService(int32_t kind, void* service) noexcept;
host::IWorkbook* workbook() noexcept;
// Code name of a document number of the catalogue ("" for an unknown number).
std::string_view documentCodeName(int32_t number) noexcept;

// ---- values --------------------------------------------------------------------------------
Variant fromCell(const host::CellValue& c);
host::CellValue toCell(const Variant& v);
host::CellRange parseRange(std::string_view a1);  // run-time error 1004 for a bad address
// Range(Cells(row1, column1), Cells(row2, column2)): the range between two cells in either
// order; a row or column outside the sheet is run-time error 1004.
host::CellRange cellRange(int64_t row1, int64_t column1, int64_t row2, int64_t column2);

// ---- charts --------------------------------------------------------------------------------
class Sheet;

class Chart {
public:
    explicit Chart(host::IChart* chart) : c_(chart) {}
    std::string name() const;
    int32_t seriesCount() const;
    void setSeriesXValues(int32_t series, const Sheet& source, std::string_view a1);
    void setSeriesValues(int32_t series, const Sheet& source, std::string_view a1);
    void setSeriesXValues(int32_t series, const Sheet& source, const host::CellRange& range);
    void setSeriesValues(int32_t series, const Sheet& source, const host::CellRange& range);
    void setSeriesFiltered(int32_t series, bool filtered);
    bool seriesFiltered(int32_t series) const;
    double minimumScale(int32_t axis) const;
    double maximumScale(int32_t axis) const;
    double majorUnit(int32_t axis) const;
    void setMinimumScale(int32_t axis, double v);
    void setMaximumScale(int32_t axis, double v);
    void setMajorUnit(int32_t axis, double v);
    host::IChart* raw() const { return c_; }

private:
    host::IChart* c_;
};

// ---- controls ------------------------------------------------------------------------------
class Control {
public:
    explicit Control(host::IControl* control) : c_(control) {}
    std::string name() const;
    Variant value() const;
    // Raises the control's Change/Click (run by the host) when the value really changes.
    void setValue(const Variant& v);
    std::string text() const;
    void setText(std::string_view text);
    std::string caption() const;
    void setCaption(std::string_view caption);
    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    int32_t backColor() const;
    void setBackColor(int32_t colour);
    // The list of a combo or list box. clear keeps the box's text; setListIndex sets its value
    // (and raises Change when that changes it).
    void clear();
    void addItem(std::string_view item);
    int32_t listCount() const;
    std::string list(int32_t row, int32_t column = 0) const;
    void setList(int32_t row, int32_t column, std::string_view item);
    int32_t listIndex() const;
    void setListIndex(int32_t index);
    std::string groupName() const;
    void setGroupName(std::string_view group);
    // The Style of a combo box (host::kComboDropDown, host::kComboDropDownList).
    int32_t style() const;
    void setStyle(int32_t style);
    host::IControl* raw() const { return c_; }

private:
    host::IControl* c_;
};

// ---- list objects --------------------------------------------------------------------------
class ListObject {
public:
    explicit ListObject(host::IListObject* list) : l_(list) {}
    std::string name() const;
    // The data body; nullopt when the table has no body row.
    std::optional<host::CellRange> dataBodyRange() const;
    // The table's new range, header row included (lists.cpp).
    void resize(const host::CellRange& range);
    // Sorts the body by one sheet column of the table.
    void sort(int64_t column, bool ascending);
    host::IListObject* raw() const { return l_; }

private:
    host::IListObject* l_;
};

// ---- cell formats --------------------------------------------------------------------------
// The host's RGB colour value: red + 256 green + 65536 blue.
constexpr int32_t rgb(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }
inline constexpr int32_t kDiagonalDown = 5;    // Borders index: top-left to bottom-right
inline constexpr int32_t kLineContinuous = 1;  // LineStyle
inline constexpr int32_t kLineNone = -4142;

// ---- sheets --------------------------------------------------------------------------------
class Sheet {
public:
    explicit Sheet(host::ISheet* sheet) : s_(sheet) {}
    std::string codeName() const;
    std::string tabName() const;

    Variant cell(int64_t row, int64_t column) const;
    // The value of the range's top-left cell ("C13").
    Variant range(std::string_view a1) const;
    // A cell's value as a number or a text, converted as the host language converts it: Empty
    // reads 0 or "", a text that is no number is run-time error 13 (core/convert.hpp).
    double number(std::string_view a1) const;
    double number(int64_t row, int64_t column) const;
    std::string text(std::string_view a1) const;
    std::string text(int64_t row, int64_t column) const;
    // Every cell of the range, as an array rows 1..n, columns 1..m.
    VariantArray values(std::string_view a1) const;
    VariantArray values(const host::CellRange& range) const;

    void setCell(int64_t row, int64_t column, const Variant& v);
    // A text into one cell, as setCell of a String variant does, without the variant between.
    void setText(int64_t row, int64_t column, std::string text);
    // Texts into one column from row1 down, in one host call, as setText of each in turn leaves
    // them; an empty text leaves its cell empty. The texts are moved out.
    void setTexts(int64_t row1, int64_t column, std::vector<std::string>& texts);
    // A scalar fills every cell of the range; an array fills it from the top-left cell, surplus
    // cells get #N/A.
    void setRange(std::string_view a1, const Variant& v);
    void setRange(const host::CellRange& range, const Variant& v);
    // A numeric array as setRange of the same array of numbers does; when it fills the range
    // exactly it goes in as one numeric block.
    void setRange(const host::CellRange& range, const core::Array2D<double>& values);
    // An array as setRange of a variant holding it does, without copying it into a variant.
    void setRange(const host::CellRange& range, const VariantArray& values);
    // A block of numbers in one host call: the cell in row i, column j of the range (from 0)
    // gets values[i * rowStride + j * columnStride] (no variant or transposed copies between).
    void setNumbers(const host::CellRange& range, const double* values, int64_t rowStride, int64_t columnStride);
    // A numeric array (its rows and columns in order) into the range of its size from the
    // top-left cell (row1, column1); `transposed` writes its rows as columns.
    void setNumbers(int64_t row1, int64_t column1, const core::Array2D<double>& values, bool transposed = false);
    // The range's numbers into `out` (row by row; an empty cell reads 0); a cell holding anything
    // else is run-time error 13.
    void numbers(const host::CellRange& range, std::vector<double>& out) const;
    void clearContents(std::string_view a1);
    void clearContents(const host::CellRange& range);
    // End(xlUp) from the sheet's last row: the lowest non-empty row of the column (1 if none).
    int64_t lastRow(int64_t column) const;

    void protect(const host::ProtectOptions& options = {});
    void unprotect();
    bool isProtected() const;
    void setLocked(std::string_view a1, bool locked);
    bool locked(int64_t row, int64_t column) const;
    void merge(std::string_view a1);
    void setHorizontalAlignment(std::string_view a1, int32_t alignment);
    void addHyperlink(std::string_view anchorA1, std::string_view address, std::string_view textToDisplay);
    void setInteriorColor(std::string_view a1, int32_t colour);
    void setFontColor(std::string_view a1, int32_t colour);
    // Borders(border).LineStyle (kDiagonalDown, kLineContinuous / kLineNone).
    void setBorderLineStyle(std::string_view a1, int32_t border, int32_t lineStyle);
    void setInteriorColor(const host::CellRange& range, int32_t colour);
    void setFontColor(const host::CellRange& range, int32_t colour);

    bool visible() const;
    void setVisible(bool visible);
    void select();
    void selectRange(std::string_view a1);
    // The sheet's active cell (row, column).
    std::pair<int64_t, int64_t> activeCell() const;
    void setTabName(std::string_view name);

    int32_t chartCount() const;
    Chart chart(std::string_view name) const;
    Chart chart(int32_t index) const;
    // A control of the sheet by name; run-time error 9 when there is none.
    Control control(std::string_view name) const;

    // UsedRange (sheet_extent.cpp): the block of the sheet's used cells; A1 for an empty sheet.
    host::CellRange usedRange() const;
    // ColumnWidth of a range: every column the range spans gets the width (0 hides them).
    void setColumnWidth(std::string_view a1, double width);

    // Formats (lists.cpp): NumberFormatLocal, ShrinkToFit, RowHeight of rows row1..row2,
    // Borders.LineStyle, Interior.Pattern.
    void setNumberFormat(const host::CellRange& range, std::string_view format);
    void setShrinkToFit(const host::CellRange& range, bool shrink);
    void setRowHeight(int64_t row1, int64_t row2, double height);
    void setBorderLineStyle(const host::CellRange& range, int32_t lineStyle);
    // Borders.Weight and Borders.ColorIndex: every edge of the range.
    void setBorderWeight(const host::CellRange& range, int32_t weight);
    void setBorderColorIndex(const host::CellRange& range, int32_t colorIndex);
    void setInteriorPattern(const host::CellRange& range, int32_t pattern);
    // A list object by name, or ListObjects(index) from 1; run-time error 9 when there is none.
    ListObject listObject(std::string_view name) const;
    ListObject listObject(int32_t index) const;

    host::ISheet* raw() const { return s_; }

private:
    host::ISheet* s_;
};

// A registered document by its code name (else the workbook's sheet of that code name);
// run-time error 9 when there is none.
Sheet sheet(std::string_view codeName);
Sheet sheetByTab(std::string_view tabName);
Sheet activeSheet();

// ---- user forms ----------------------------------------------------------------------------
class Form {
public:
    explicit Form(host::IForm* form) : f_(form) {}
    std::string name() const;
    std::string caption() const;
    void setCaption(std::string_view caption);
    // The form's own background colour (BackColor).
    int32_t backColor() const;
    // A control of the form by name; run-time error 9 when there is none.
    Control control(std::string_view name) const;
    // Show (modal): returns when the form has closed; its handlers run nested in between.
    // Show 0 (modeless): returns at once.
    void show(bool modal = true);
    void hide();
    void unload();
    bool isLoaded() const;
    host::IForm* raw() const { return f_; }

private:
    host::IForm* f_;
};

// The default instance of a form: a reference to a closed form creates a new instance (its
// Initialize runs first). Run-time error 424 without a form factory, 9 for an unknown form.
Form form(std::string_view name);
// The default instance of a form that is open, for the form's own event entries: a closed form
// is run-time error 424 and no instance is created (nothing of the form is touched).
Form openForm(std::string_view name);
// Closes every open form without running its handlers (a stop of the whole run does this).
void closeAllForms() noexcept;

// ---- application ---------------------------------------------------------------------------
bool screenUpdating();
void setScreenUpdating(bool on);
bool enableEvents();
void setEnableEvents(bool on);
// Cells that code writes past the sheet's own change handler: events off and the sheet
// unprotected while `write` runs, then the sheet protected (again, or whatever it was before: see
// AfterQuietWrite) and events as they were. An error or a stop inside `write` leaves both as they
// are at that moment, as every procedure's steps do.
enum class AfterQuietWrite { ProtectAgain, ProtectedAsBefore };
template <class Write>
void writeQuietly(Sheet& sheet, AfterQuietWrite after, Write&& write) {
    const bool events = enableEvents();
    const bool wasProtected = sheet.isProtected();
    if (events) setEnableEvents(false);
    if (wasProtected) sheet.unprotect();
    write(sheet);
    if (wasProtected || after == AfterQuietWrite::ProtectAgain) sheet.protect();
    if (events) setEnableEvents(true);
}
// Application.Calculation (host::kCalculationAutomatic / kCalculationManual) and Calculate.
int32_t calculation();
void setCalculation(int32_t mode);
void calculate();
std::string workbookFolder();
// ActiveWindow.Zoom = True: the window zooms to the active sheet's selection (lists.cpp).
void zoomToSelection();

// ---- dialogs and output --------------------------------------------------------------------
// Shows a message box and returns the answer (host::kAnswerOk ...).
int32_t msgBox(std::string_view prompt, int32_t buttons = host::kOkOnly, std::string_view title = "");
void debugPrint(std::string_view line);
// The host's file dialog for opening a file: the chosen file's full path, nullopt when the user
// cancels. The folder choice (the shell's folder picker): the chosen folder, nullopt on cancel.
std::optional<std::string> chooseFile(std::string_view title, std::string_view startFolder,
                                      std::string_view filter = "");
std::optional<std::string> chooseFolder(std::string_view title, std::string_view startFolder = "");
// A message box prompt of several lines, joined by CR LF (core/messages.hpp).
using core::kCrLf;
using core::lines;

// ---- worksheet functions -------------------------------------------------------------------
// Transpose: rows become columns; the result is numbered from 1 in both dimensions, Empty kept.
using core::transpose;
double countA(const Sheet& sheet, std::string_view a1);
double maxOf(const Sheet& sheet, std::string_view a1);  // 0 when the range holds no number
double minOf(const Sheet& sheet, std::string_view a1);

}  // namespace zel::wb
