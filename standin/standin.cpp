// The in-memory host: application, workbook, and the visibility and selection of its sheets.
#include "standin/workbook.hpp"

#include <stdexcept>

#include "standin/detail.hpp"

namespace zel::standin {

// ---- application ---------------------------------------------------------------------------------

host::ISheet* Application::activeSheet() noexcept { return active_; }

// Switching to automatic computes the formulas at once only when sources changed while calculation
// was manual (recalculationDue_); any other mode, or automatic with nothing due, only stores the
// mode.
void Application::setCalculation(int32_t mode) noexcept {
    calculation_ = mode;
    if (mode == host::kCalculationAutomatic && workbook_ && workbook_->recalculationDue_) workbook_->recalculate();
}

// Counts every call, computes every formula of the workbook first and only then runs onCalculate;
// an exception from the handler becomes kErrApplication, since letting it leave this noexcept
// function would call std::terminate.
int32_t Application::calculate() noexcept {
    ++calculateCount_;
    if (workbook_) workbook_->recalculate();
    if (!onCalculate) return kOk;
    try {
        onCalculate();
    } catch (...) {
        return kErrApplication;
    }
    return kOk;
}

// ---- visibility and selection -------------------------------------------------------------------

int32_t Sheet::setVisible(int32_t visible) noexcept {
    // Any value other than 0 or 2 is taken as visible and stored as -1, so setVisible(1) and
    // setVisible(-1) both give -1; an unchanged state returns before the last-visible check, so a
    // no-op is never refused.
    const int32_t state = visible == 0 ? 0 : (visible == 2 ? 2 : -1);
    if (state == visible_) return kOk;
    if (state != -1) {
        // A workbook keeps at least one visible sheet.
        int32_t shown = 0;
        for (const auto& s : workbook_.sheets())
            if (s->visible_ == -1) ++shown;
        // Refused only when this sheet is visible now and is the only visible one; a sheet already
        // hidden may switch between 0 and 2 freely. Example: with two visible sheets, hiding one
        // sees shown 2 and passes; hiding the other then sees shown 1 and answers kErrApplication.
        if (visible_ == -1 && shown <= 1) return kErrApplication;
    }
    visible_ = state;
    // Activation moves only when the sheet being hidden is the active one.
    if (state != -1 && workbook_.app().activeSheet() == this) {
        // The host activates the next visible sheet (else the one before).
        const auto& sheets = workbook_.sheets();
        size_t me = 0;
        while (me < sheets.size() && sheets[me].get() != this) ++me;
        Sheet* next = nullptr;
        // The search looks forward first, then backward: with sheets A, B, C and B hidden while
        // active, C is chosen when visible, else A. The form i-- > 0 counts down from me - 1 to 0
        // without wrapping the unsigned index.
        for (size_t i = me + 1; i < sheets.size() && !next; ++i)
            if (sheets[i]->visible_ == -1) next = sheets[i].get();
        for (size_t i = me; i-- > 0 && !next;)
            if (sheets[i]->visible_ == -1) next = sheets[i].get();
        workbook_.app().setActive(next);
    }
    return kOk;
}

int32_t Sheet::select() noexcept {
    // Only a visible sheet can become the active one.
    if (visible_ != -1) return kErrApplication;
    workbook_.app().setActive(this);
    return kOk;
}

int32_t Sheet::selectRange(const CellRange& range) noexcept {
    // The selection is kept per sheet, and only the active sheet accepts a new one.
    if (workbook_.app().activeSheet() != this) return kErrApplication;
    if (!validRange(range)) return kErrApplication;
    selection_ = range;
    return kOk;
}

int32_t Sheet::activeCell(int64_t& row, int64_t& column) const noexcept {
    // The active cell is the top-left cell of the selection, or A1 (1, 1) before any selection is
    // made.
    row = selection_ ? selection_->row1 : 1;
    column = selection_ ? selection_->column1 : 1;
    return kOk;
}

int32_t Sheet::setTabName(std::string_view name) noexcept {
    // Tab names match ignoring case, so a sheet may take another casing of its own name (other ==
    // this) but not a name that matches another sheet in any casing; a failed string allocation
    // becomes the out-of-memory code.
    try {
        if (name.empty()) return kErrApplication;
        host::ISheet* other = workbook_.sheetByTabName(name);
        if (other && other != this) return kErrApplication;
        tabName_ = std::string(name);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// ---- workbook ------------------------------------------------------------------------------------

Workbook::Workbook(std::string folder) : folder_(std::move(folder)) { app_.workbook_ = this; }

host::ISheet* Workbook::sheetByIndex(int32_t index) noexcept {
    // Indexes are 1-based: 1..sheetCount map to sheets_[0..size - 1]; 0, negatives or anything
    // past the end give nullptr.
    if (index < 1 || index > static_cast<int32_t>(sheets_.size())) return nullptr;
    return sheets_[static_cast<size_t>(index - 1)].get();
}

host::ISheet* Workbook::sheetByCodeName(std::string_view codeName) noexcept {
    // Code names compare exactly, case included, unlike tab names.
    for (auto& s : sheets_)
        if (s->codeName() == codeName) return s.get();
    return nullptr;
}

host::ISheet* Workbook::sheetByTabName(std::string_view tabName) noexcept {
    for (auto& s : sheets_)
        if (detail::sameNameIgnoringCase(s->tabName(), tabName)) return s.get();
    return nullptr;
}

Sheet& Workbook::addSheet(std::string codeName, std::string tabName) {
    // All checks run before the push, so a throwing call leaves the workbook unchanged.
    if (codeName.empty() || tabName.empty()) throw std::invalid_argument("a sheet needs a code name and a tab name");
    if (sheetByCodeName(codeName)) throw std::invalid_argument("code name in use: " + codeName);
    if (sheetByTabName(tabName)) throw std::invalid_argument("tab name in use: " + tabName);
    sheets_.push_back(std::make_unique<Sheet>(*this, std::move(codeName), std::move(tabName)));
    // The first sheet added becomes the active one.
    if (!app_.activeSheet()) app_.setActive(sheets_.back().get());
    if (!formulas_.empty()) indexFormulas();  // a formula may name the new sheet
    return *sheets_.back();
}

Sheet& Workbook::sheet(std::string_view codeName) {
    for (auto& s : sheets_)
        if (s->codeName() == codeName) return *s;
    throw std::out_of_range("no sheet with code name " + std::string(codeName));
}

void Workbook::open() {
    closed_ = false;
    if (!onOpen || !app_.enableEvents()) return;
    // The handler is copied before it runs, so a handler that reassigns onOpen does not destroy
    // the function object still executing; its exceptions are swallowed and the workbook stays
    // open.
    auto handler = onOpen;
    try {
        handler();
    } catch (...) {
        // A handler's failure belongs to the handler.
    }
}

bool Workbook::close() {
    // A second close returns true without running the handler again. The handler receives false as
    // Cancel, and one that throws counts as not cancelling, so the workbook closes.
    if (closed_) return true;
    bool cancel = false;
    if (onBeforeClose && app_.enableEvents()) {
        auto handler = onBeforeClose;
        try {
            cancel = handler(false);
        } catch (...) {
            cancel = false;
        }
    }
    if (!cancel) closed_ = true;
    return !cancel;
}

}  // namespace zel::standin
