// The in-memory host's cell formulas: cells computed from their source cells, by a formula
// function of the library or as a reference, whenever a source changes.
#include <algorithm>
#include <utility>

#include "standin/detail.hpp"
#include "standin/workbook.hpp"

namespace zel::standin {

namespace {

constexpr int32_t kErrorName = 2029;   // #NAME?: the formula's function is not there
constexpr int32_t kErrorValue = 2015;  // #VALUE!
constexpr int32_t kErrorRef = 2023;    // #REF!: a source that is not there

bool sameCell(const CellRef& a, std::string_view codeName, int64_t row, int64_t column) {
    return a.row == row && a.column == column && a.sheetCodeName == codeName;
}

// Whether one of the places (cells with a row and a column) lies in the range.
template <class Places>
bool anyIn(const Places& places, const CellRange& range) {
    return std::any_of(places.begin(), places.end(),
                       [&](const auto& p) { return detail::contains(range, p.row, p.column); });
}

// A cell value as a formula function receives it. The text stays owned by the cell value.
ZelValue argumentOf(const CellValue& v) {
    ZelValue z{};
    switch (v.kind) {
        case host::CellKind::Number:
            z.kind = ZEL_DOUBLE;
            z.number = v.number;
            break;
        case host::CellKind::Text:
            z.kind = ZEL_STRING;
            z.text = v.text.c_str();
            z.length = static_cast<int32_t>(v.text.size());
            break;
        case host::CellKind::Boolean:
            z.kind = ZEL_BOOLEAN;
            z.code = v.boolean ? 1 : 0;
            break;
        default: z.kind = ZEL_EMPTY; break;
    }
    return z;
}

// What a formula function returned, as the cell shows it.
CellValue cellOf(const ZelValue& z) {
    switch (z.kind) {
        case ZEL_EMPTY: return CellValue{};
        case ZEL_INTEGER:
        case ZEL_LONG: return CellValue::ofNumber(static_cast<double>(z.code));
        case ZEL_DOUBLE:
        case ZEL_DATE: return CellValue::ofNumber(z.number);
        case ZEL_STRING:
            return CellValue::ofText(z.text ? std::string(z.text, static_cast<size_t>(std::max(z.length, 0)))
                                            : std::string());
        case ZEL_BOOLEAN: return CellValue::ofBoolean(z.code != 0);
        case ZEL_ERROR: return CellValue::ofError(z.code);
        default: return CellValue::ofError(kErrorValue);
    }
}

}  // namespace

void Workbook::addFormula(FormulaCell formula) {
    auto same = [&](const FormulaCell& f) {
        return sameCell(f.cell, formula.cell.sheetCodeName, formula.cell.row, formula.cell.column);
    };
    formulas_.erase(std::remove_if(formulas_.begin(), formulas_.end(), same), formulas_.end());
    formulas_.push_back(std::move(formula));
    indexFormulas();
    recalculate();
}

const FormulaCell* Workbook::formulaAt(std::string_view codeName, int64_t row, int64_t column) const noexcept {
    for (const FormulaCell& f : formulas_)
        if (sameCell(f.cell, codeName, row, column)) return &f;
    return nullptr;
}

void Workbook::setFormulaFunctions(FormulaFunctions functions) {
    functions_ = std::move(functions);
    recalculate();
}

void Workbook::indexFormulas() {
    std::vector<SheetFormulaCells> index;
    auto entryOf = [&](const std::string& codeName) -> SheetFormulaCells* {
        const auto* sheet = dynamic_cast<const Sheet*>(sheetByCodeName(codeName));
        if (!sheet) return nullptr;  // a sheet not there yet is indexed when it is added
        for (SheetFormulaCells& e : index)
            if (e.sheet == sheet) return &e;
        return &index.emplace_back(SheetFormulaCells{sheet, {}, {}});
    };
    for (size_t i = 0; i < formulas_.size(); ++i) {
        const FormulaCell& f = formulas_[i];
        if (SheetFormulaCells* e = entryOf(f.cell.sheetCodeName))
            e->formulaCells.push_back({f.cell.row, f.cell.column, i});
        for (const CellRef& a : f.arguments)
            if (SheetFormulaCells* e = entryOf(a.sheetCodeName)) e->sources.push_back({a.row, a.column, i});
    }
    formulaIndex_ = std::move(index);
}

const Workbook::SheetFormulaCells* Workbook::formulaCellsOf(const Sheet& sheet) const noexcept {
    for (const SheetFormulaCells& e : formulaIndex_)
        if (e.sheet == &sheet) return &e;
    return nullptr;
}

void Workbook::recalculate() noexcept {
    try {
        recalculateFrom({}, true);
    } catch (...) {
        // out of memory: the formula cells keep their values
    }
}

void Workbook::cellsChanged(const Sheet& sheet, const CellRange& range) noexcept {
    ++revision_;
    if (calculating_) return;
    // The index answers first: a write where no formula is and none reads costs nothing more.
    const SheetFormulaCells* cells = formulaCellsOf(sheet);
    if (!cells) return;
    try {
        if (anyIn(cells->formulaCells, range)) {
            // a value written over a formula cell replaces its formula
            const std::string code = sheet.codeName();
            formulas_.erase(std::remove_if(formulas_.begin(), formulas_.end(),
                                           [&](const FormulaCell& f) {
                                               return f.cell.sheetCodeName == code &&
                                                      detail::contains(range, f.cell.row, f.cell.column);
                                           }),
                            formulas_.end());
            try {
                indexFormulas();
            } catch (...) {
                formulaIndex_.clear();  // out of memory: no formula is computed from here on
                return;
            }
            cells = formulaCellsOf(sheet);
            if (!cells) return;
        }
        if (!anyIn(cells->sources, range)) return;
        if (app_.calculation() != host::kCalculationAutomatic) {
            recalculationDue_ = true;
            return;
        }
        recalculateFrom({{&sheet, range}}, false);
    } catch (...) {
        // out of memory: the formula cells keep their values
    }
}

void Workbook::recalculateFrom(std::vector<std::pair<const Sheet*, CellRange>> changed, bool everything) {
    if (calculating_) return;
    calculating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{calculating_};
    recalculationDue_ = false;
    // A formula that reads another formula's cell is computed in a later round; the rounds end
    // when nothing changes, at the latest after one round per formula (a circle of references
    // stops there with the values it has).
    const size_t rounds = formulas_.size() + 1;
    for (size_t round = 0; round < rounds; ++round) {
        // the formulas that read a changed cell, found through the index
        std::vector<char> due(formulas_.size(), everything ? 1 : 0);
        for (const auto& [sheet, range] : changed)
            if (const SheetFormulaCells* cells = formulaCellsOf(*sheet))
                for (const FormulaPlace& p : cells->sources)
                    if (p.formula < due.size() && detail::contains(range, p.row, p.column)) due[p.formula] = 1;
        std::vector<std::pair<const Sheet*, CellRange>> next;
        for (size_t i = 0; i < formulas_.size() && i < due.size(); ++i) {
            if (!due[i]) continue;
            const FormulaCell f = formulas_[i];  // a copy: the library runs while it is computed
            // without a library a function's cell keeps what it holds
            if (!f.function.empty() && !functions_.find) continue;
            Sheet* target = dynamic_cast<Sheet*>(sheetByCodeName(f.cell.sheetCodeName));
            if (!target || !validCell(f.cell.row, f.cell.column)) continue;
            const CellValue value = evaluate(f);
            CellValue before;
            target->cell(f.cell.row, f.cell.column, before);
            if (before == value) continue;
            target->storeCell(f.cell.row, f.cell.column, value);
            ++revision_;
            next.push_back({target, CellRange{f.cell.row, f.cell.column, f.cell.row, f.cell.column}});
        }
        if (next.empty()) break;
        changed = std::move(next);
        everything = false;
    }
}

CellValue Workbook::evaluate(const FormulaCell& f) {
    std::vector<CellValue> values;
    values.reserve(f.arguments.size());
    for (const CellRef& a : f.arguments) {
        CellValue v;
        const auto* sheet = dynamic_cast<const Sheet*>(sheetByCodeName(a.sheetCodeName));
        if (!sheet || sheet->cell(a.row, a.column, v) != kOk) return CellValue::ofError(kErrorRef);
        if (v.kind == host::CellKind::Error) return v;  // an error in a source passes on
        values.push_back(std::move(v));
    }
    if (f.function.empty()) return values.size() == 1 ? values.front() : CellValue::ofError(kErrorValue);
    const ZelFormulaFn fn = functions_.find ? functions_.find(f.function) : nullptr;
    if (!fn) return CellValue::ofError(kErrorName);
    std::vector<ZelValue> args;
    args.reserve(values.size());
    for (const CellValue& v : values) args.push_back(argumentOf(v));
    ZelValue result{};
    fn(&result, args.data(), static_cast<int32_t>(args.size()));
    CellValue out = cellOf(result);
    if (functions_.release) functions_.release(&result);
    return out;
}

}  // namespace zel::standin
