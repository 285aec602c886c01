// Charts of a sheet: series bound to ranges and axis scales.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

// ---- charts --------------------------------------------------------------------------------

std::string Chart::name() const { return c_->name(); }
int32_t Chart::seriesCount() const { return c_->seriesCount(); }
// Parses the A1 text and binds through the overload that takes a range.
void Chart::setSeriesXValues(int32_t series, const Sheet& source, std::string_view a1) {
    setSeriesXValues(series, source, parseRange(a1));
}
void Chart::setSeriesValues(int32_t series, const Sheet& source, std::string_view a1) {
    setSeriesValues(series, source, parseRange(a1));
}
void Chart::setSeriesXValues(int32_t series, const Sheet& source, const host::CellRange& range) {
    // The series is bound to a range on the source sheet's host object, which can be a different
    // sheet from the one holding the chart.
    check(c_->setSeriesXValues(series, source.raw(), range));
}
void Chart::setSeriesValues(int32_t series, const Sheet& source, const host::CellRange& range) {
    check(c_->setSeriesValues(series, source.raw(), range));
}
void Chart::setSeriesFiltered(int32_t series, bool filtered) { check(c_->setSeriesFiltered(series, filtered)); }
// Starts at false, which stays as the result if the host leaves the flag untouched.
bool Chart::seriesFiltered(int32_t series) const {
    bool f = false;
    check(c_->seriesFiltered(series, f));
    return f;
}
// Each scale getter fetches the whole axis scale and returns one field, so reading the minimum,
// maximum and major unit takes three host calls.
double Chart::minimumScale(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.minimumScale;
}
double Chart::maximumScale(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.maximumScale;
}
double Chart::majorUnit(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.majorUnit;
}
// Each setter is its own host call, with its status passed through check.
void Chart::setMinimumScale(int32_t axis, double v) { check(c_->setAxisMinimum(axis, v)); }
void Chart::setMaximumScale(int32_t axis, double v) { check(c_->setAxisMaximum(axis, v)); }
void Chart::setMajorUnit(int32_t axis, double v) { check(c_->setAxisMajorUnit(axis, v)); }

int32_t Sheet::chartCount() const { return s_->chartCount(); }
// A name the host cannot find (a null result) raises a subscript error instead of returning an
// empty Chart.
Chart Sheet::chart(std::string_view name) const {
    host::IChart* c = s_->chartByName(name);
    if (!c) raise(core::kErrSubscript);
    return Chart(c);
}
// An index lookup fails the same way, raising a subscript error on a null result.
Chart Sheet::chart(int32_t index) const {
    host::IChart* c = s_->chartByIndex(index);
    if (!c) raise(core::kErrSubscript);
    return Chart(c);
}

}  // namespace zel::wb
