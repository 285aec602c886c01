// The in-memory host's charts: series bound to sheet ranges, and axis scales.
#include "standin/charts.hpp"
#include "standin/sheet.hpp"
#include "standin/workbook.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "standin/detail.hpp"

namespace zel::standin {

// ---- charts of a sheet --------------------------------------------------------------------------

host::IChart* Sheet::chartByIndex(int32_t index) noexcept {
    // Indices are 1-based: with three charts, index 3 gives charts_[2], while 0, negative indices
    // and 4 give nullptr.
    if (index < 1 || index > static_cast<int32_t>(charts_.size())) return nullptr;
    return charts_[static_cast<size_t>(index - 1)].get();
}

host::IChart* Sheet::chartByName(std::string_view name) noexcept { return chartNamed(name); }

// The names are compared exactly, so case matters. With two charts of the same name, the one added
// first is found.
Chart* Sheet::chartNamed(std::string_view name) noexcept {
    for (auto& c : charts_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Chart& Sheet::addChart(std::string name, int32_t seriesCount) {
    // Each chart keeps a pointer to the sheet's workbook, which it uses to compare revisions and
    // to find sheets by code name. Because the chart sits behind a unique_ptr, the returned
    // reference stays valid when later charts make the vector grow.
    charts_.push_back(std::make_unique<Chart>(std::move(name), seriesCount, &workbook_));
    return *charts_.back();
}

// ---- charts ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kMaxSeries = 255;
}

Chart::Chart(std::string name, int32_t seriesCount, const Workbook* workbook)
    : name_(std::move(name)),
      series_(static_cast<size_t>(std::clamp(seriesCount, 0, kMaxSeries))),
      workbook_(workbook),
      readAt_(workbook ? workbook->revision() : 0) {}

const Series* Chart::series(int32_t n) const noexcept {
    if (n < 1 || n > static_cast<int32_t>(series_.size())) return nullptr;
    // The chart refreshes before handing out the pointer, so the series shows its ranges as they
    // are now. This works from a const method because the members refresh writes are mutable.
    refresh();
    return &series_[static_cast<size_t>(n - 1)];
}

// ---- series values ------------------------------------------------------------------------------

CellValue SeriesValues::operator[](size_t i) const {
    // Empty and number cells are answered from the two parallel vectors. Any other kind is looked
    // up in others_, which is sorted by index because push appends in increasing cell order. With
    // kinds [Number, Text, Empty], others_ holds only (1, text), and i = 1 finds it by binary
    // search.
    switch (kind(i)) {
        case host::CellKind::Empty: return CellValue{};
        case host::CellKind::Number: return CellValue::ofNumber(numbers_[i]);
        default: break;
    }
    const auto it = std::lower_bound(others_.begin(), others_.end(), i,
                                     [](const auto& other, size_t index) { return other.first < index; });
    return it != others_.end() && it->first == i ? it->second : CellValue{};
}

std::vector<CellValue> SeriesValues::cells() const { return std::vector<CellValue>(begin(), end()); }

void SeriesValues::clear() noexcept {
    kinds_.clear();
    numbers_.clear();
    others_.clear();
}

// Only the per-cell vectors are reserved, because how many cells will land in others_ is not known
// in advance.
void SeriesValues::reserve(size_t n) {
    kinds_.reserve(n);
    numbers_.reserve(n);
}

void SeriesValues::push(const CellValue& v) {
    // Numbers go straight to pushNumber and are never stored in others_.
    if (v.kind == host::CellKind::Number) return pushNumber(v.number);
    // size() is taken before kinds_ grows, so the stored index is the position this cell is about
    // to take.
    if (v.kind != host::CellKind::Empty) others_.emplace_back(size(), v);
    kinds_.push_back(static_cast<uint8_t>(v.kind));
    // The placeholder 0 keeps numbers_ as long as kinds_, so number(i) is valid for every cell.
    numbers_.push_back(0.0);
}

void SeriesValues::padTo(size_t n) {
    // padTo never shrinks. Added cells are Empty with number 0, so others_ needs no entry for
    // them.
    if (n <= size()) return;
    kinds_.resize(n, static_cast<uint8_t>(host::CellKind::Empty));
    numbers_.resize(n, 0.0);
}

void SeriesValues::swap(SeriesValues& other) noexcept {
    kinds_.swap(other.kinds_);
    numbers_.swap(other.numbers_);
    others_.swap(other.others_);
}

bool operator==(const SeriesValues& a, const std::vector<CellValue>& b) {
    // A size mismatch fails at once; otherwise the cells are compared one by one through
    // operator[].
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

namespace {
int32_t read(host::ISheet* source, const CellRange& range, SeriesValues& out) {
    // the in-memory sheet hands its numbers over as they are stored; any other host cell by cell
    if (const auto* sheet = dynamic_cast<const Sheet*>(source)) return sheet->seriesBlock(range, out);
    // The buffer is thread_local, so repeated reads on one thread reuse its capacity.
    static thread_local std::vector<CellValue> cells;
    if (int32_t e = source->block(range, cells); e != kOk) return e;
    out.clear();
    out.reserve(cells.size());
    for (const CellValue& c : cells) out.push(c);
    return kOk;
}

int32_t bind(SeriesBinding& binding, host::ISheet* source, const CellRange& range) {
    // A null sheet is rejected before anything is read, so the binding keeps its old range and
    // values.
    if (!source) return host::kErrObjectRequired;
    // The values are read into a buffer that takes the binding's previous values in exchange,
    // so that rebinding a series reuses their memory; a failed read leaves the binding as it was.
    static thread_local SeriesValues values;
    if (int32_t e = read(source, range, values); e != kOk) return e;
    binding.sheetCodeName = source->codeName();
    binding.range = range;
    // The swap gives the binding the new values and leaves its old storage in the buffer, where
    // the next bind reuses it.
    binding.values.swap(values);
    // The values were read just now, so refresh has nothing pending for this binding.
    binding.unread = false;
    return kOk;
}

// Binds to a sheet of the chart's workbook: the range is checked now, its values read with the
// series' next reading.
int32_t bindUnread(SeriesBinding& binding, const Sheet& source, const CellRange& range) {
    // Only the range's shape and size are checked here. A range whose rows times columns exceed
    // kMaxCells is refused with the out-of-memory code, and no values are read until the next
    // refresh.
    if (!detail::validRange(range)) return host::kErrApplication;
    if (range.rows() * range.columns() > kMaxCells) return detail::kErrOutOfMemory;
    binding.sheetCodeName = source.codeName();
    binding.range = range;
    // This flag makes refresh read the binding even if no cell has been written since.
    binding.unread = true;
    return kOk;
}
}  // namespace

void Chart::refresh() const noexcept {
    if (!workbook_) return;
    // Refresh has two triggers: a revision change, meaning some cell was written, rereads every
    // bound series; otherwise only bindings marked unread are read.
    const bool changed = workbook_->revision() != readAt_;
    if (!changed && !unread_) return;
    readAt_ = workbook_->revision();
    unread_ = false;
    auto reread = [&](SeriesBinding& binding) {
        // A binding that was never bound has an empty code name and is skipped.
        if (binding.sheetCodeName.empty() || (!changed && !binding.unread)) return;
        const bool unread = std::exchange(binding.unread, false);
        // The sheet is found by code name on every reading. If no sheet has that code name, the
        // binding keeps the values it already has.
        for (const auto& sheet : workbook_->sheets())
            if (sheet->codeName() == binding.sheetCodeName) {
                SeriesValues values;
                // After a successful read the fresh values are swapped in. After a failed read, a
                // binding that had been read before keeps its old values.
                if (sheet->seriesBlock(binding.range, values) == kOk)
                    binding.values.swap(values);
                else if (unread)
                    binding.values.clear();  // never shows another range's values
                return;
            }
    };
    try {
        for (Series& s : series_) {
            reread(s.xValues);
            reread(s.values);
        }
    } catch (...) {
        // out of memory: the series keep the values of their last reading
    }
}

// Sheets are matched by pointer identity, so only sheets of this very workbook take the deferred
// path.
bool Chart::ownSheet(const host::ISheet* source) const noexcept {
    if (!workbook_ || !source) return false;
    for (const auto& sheet : workbook_->sheets())
        if (sheet.get() == source) return true;
    return false;
}

int32_t Chart::bindSeries(int32_t series, Sheet* xSheet, const CellRange& xRange, Sheet* valuesSheet,
                          const CellRange& valuesRange) noexcept {
    // The X values are bound first, and a failure there returns before the values are touched. A
    // null valuesSheet still reaches bind, which refuses it.
    if (xSheet)
        if (int32_t e = setSeriesXValues(series, xSheet, xRange); e != kOk) return e;
    return setSeriesValues(series, valuesSheet, valuesRange);
}

int32_t Chart::setSeriesXValues(int32_t series, host::ISheet* source, const CellRange& range) noexcept {
    return bindRange(series, &Series::xValues, source, range);
}

int32_t Chart::setSeriesValues(int32_t series, host::ISheet* source, const CellRange& range) noexcept {
    return bindRange(series, &Series::values, source, range);
}

// The member pointer picks xValues or values, so both setters share one path.
int32_t Chart::bindRange(int32_t series, SeriesBinding Series::*which, host::ISheet* source,
                         const CellRange& range) noexcept {
    try {
        if (series < 1 || series > seriesCount()) return kErrApplication;
        SeriesBinding& binding = series_[static_cast<size_t>(series - 1)].*which;
        if (ownSheet(source)) {
            const int32_t e = bindUnread(binding, *static_cast<const Sheet*>(source), range);
            // The chart-level flag stops refresh from returning early when no cell has changed
            // since.
            if (e == kOk) unread_ = true;
            return e;
        }
        return bind(binding, source, range);
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Chart::setSeriesFiltered(int32_t series, bool filtered) noexcept {
    if (series < 1 || series > seriesCount()) return kErrApplication;
    series_[static_cast<size_t>(series - 1)].filtered = filtered;
    return kOk;
}

int32_t Chart::seriesFiltered(int32_t series, bool& filtered) const noexcept {
    // Reading the flag goes through series(), so it also triggers any pending reread.
    const Series* s = this->series(series);
    if (!s) return kErrApplication;
    filtered = s->filtered;
    return kOk;
}

int32_t Chart::axisScale(int32_t axis, host::AxisScale& out) const noexcept {
    // Axis 1 maps to axes_[0] and axis 2 to axes_[1].
    if (axis != 1 && axis != 2) return kErrApplication;
    out = axes_[axis - 1];
    return kOk;
}

namespace {
// NaN and the infinities are refused. The minimum and maximum are never checked against each
// other, so a minimum of 10 with a maximum of 5 is accepted.
bool usableScale(int32_t axis, double value) { return (axis == 1 || axis == 2) && std::isfinite(value); }
}  // namespace

int32_t Chart::setAxisMinimum(int32_t axis, double value) noexcept {
    if (!usableScale(axis, value)) return kErrApplication;
    axes_[axis - 1].minimumScale = value;
    return kOk;
}

int32_t Chart::setAxisMaximum(int32_t axis, double value) noexcept {
    if (!usableScale(axis, value)) return kErrApplication;
    axes_[axis - 1].maximumScale = value;
    return kOk;
}

int32_t Chart::setAxisMajorUnit(int32_t axis, double value) noexcept {
    // The major unit must also be above zero: 0 and -1 are refused.
    if (!usableScale(axis, value) || value <= 0.0) return kErrApplication;
    axes_[axis - 1].majorUnit = value;
    return kOk;
}

}  // namespace zel::standin
