// The in-memory workbook: its application, its sheets by code and tab name, its own Open and
// BeforeClose events and its cell formulas, computed whenever a source changes. Adding a sheet
// without a code or tab name, or with one in use, throws std::invalid_argument; sheet() of a
// missing code name throws std::out_of_range.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standin/application.hpp"
#include "standin/formulas.hpp"
#include "standin/sheet.hpp"
#include "zelcore/host.hpp"

namespace zel::standin {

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
    // Where the formulas meet one sheet: the formula cells on it and the cells of it that
    // formulas read, each with its formula's place in formulas_.
    struct FormulaPlace {
        int64_t row, column;
        size_t formula;
    };
    struct SheetFormulaCells {
        const Sheet* sheet;
        std::vector<FormulaPlace> formulaCells, sources;
    };
    // Makes the index of formula cells and sources again (a formula came or went, a sheet was
    // added), so that a cell write asks it before it touches any formula.
    void indexFormulas();
    const SheetFormulaCells* formulaCellsOf(const Sheet& sheet) const noexcept;

    bool closed_ = false;
    Application app_;
    std::string folder_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<FormulaCell> formulas_;
    std::vector<SheetFormulaCells> formulaIndex_;  // one entry per sheet that formulas touch
    FormulaFunctions functions_;
    uint64_t revision_ = 1;
    bool calculating_ = false;       // a formula is being computed
    bool recalculationDue_ = false;  // sources changed while calculation was manual
};

}  // namespace zel::standin
