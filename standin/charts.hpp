// The charts of the in-memory host: a chart's series bound to sheet ranges (SeriesValues: the
// values of a range as a series holds them) and its two value axes. A series or axis the chart
// does not have, and an axis scale that is not a finite number (a major unit not above 0),
// answer 1004; a range given without its sheet answers 424.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "zelcore/host.hpp"

namespace zel::standin {

class Workbook;
class Sheet;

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
    std::string sheetCodeName;  // empty when never bound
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
    // The X values or the values of a series bound to a range (setSeriesXValues, setSeriesValues).
    int32_t bindRange(int32_t series, SeriesBinding Series::*which, host::ISheet* source,
                      const host::CellRange& range) noexcept;
    std::string name_;
    mutable std::vector<Series> series_;
    host::AxisScale axes_[2];
    const Workbook* workbook_ = nullptr;
    mutable uint64_t readAt_ = 0;  // the workbook's revision of the last reading
    mutable bool unread_ = false;  // a series was bound since the last reading
};

}  // namespace zel::standin
