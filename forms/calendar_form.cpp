#include "forms/calendar_form.hpp"

#include <cmath>
#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/runtime.hpp"
#include "db/database_connection.hpp"
#include "host/workbook.hpp"

namespace zel::forms::CalendarForm {

namespace cn = db::DatabaseConnection;

namespace {

// The host's date range: years 100 .. 9999.
constexpr int32_t kMinYear = 100;
constexpr int32_t kMaxYear = 9999;
constexpr int32_t kDaysPerWeek = 7;
constexpr int32_t kSerialSaturday = 0;  // serial 0, 1899-12-30, was a Saturday
constexpr int32_t kSaturday = 7;
// Longest text of one whole number that the date parser reads (beyond it: no date).
constexpr size_t kMaxNumberDigits = 9;

bool isLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number in decimal, blanks around it allowed; nullopt for another text.
std::optional<int32_t> wholeNumber(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end || end - begin > kMaxNumberDigits) return std::nullopt;
    int32_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The date serial of a valid date of the host's range; nullopt for an impossible one.
std::optional<double> serialOf(int32_t year, int32_t month, int32_t day) {
    if (year < kMinYear || year > kMaxYear) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return core::dateSerial(core::DateParts{year, month, day, 0, 0, 0});
}

double requireSerial(int32_t year, int32_t month, int32_t day) {
    auto serial = serialOf(year, month, day);
    if (!serial) core::raise(core::kErrTypeMismatch);
    return *serial;
}

wb::Form form() { return wb::form(kFormName); }

std::string labelName(int32_t n) { return "Label" + std::to_string(n); }

std::string decimal(int32_t n) { return std::to_string(n); }

// The value of a combo box plus a number, as the host language adds a text and a number.
double plus(const core::Variant& value, int32_t step) { return core::toDouble(value) + step; }

// Sets a combo box to a number, written in decimal as its list entries are.
void setNumber(wb::Control box, double number) { box.setValue(core::Variant(core::toText(core::Variant(number)))); }

}  // namespace

int32_t daysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < kFirstMonth || month > kLastMonth) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

int32_t weekday(double serial) {
    // Before day 0 the fraction is the time counted away from zero: the day is the whole part.
    const double day = std::trunc(serial);
    const double offset = std::fmod(day - kSerialSaturday + (kSaturday - 1), double(kDaysPerWeek));
    return static_cast<int32_t>(offset < 0 ? offset + kDaysPerWeek : offset) + 1;
}

std::optional<double> dateFromText(std::string_view text) {
    const size_t first = text.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) return std::nullopt;
    const auto year = wholeNumber(text.substr(0, first));
    const auto month = wholeNumber(text.substr(first + 1, second - first - 1));
    const auto day = wholeNumber(text.substr(second + 1));
    if (!year || !month || !day) return std::nullopt;
    return serialOf(*year, *month, *day);
}

void initCalendar() {
    wb::Form f = form();
    const core::DateParts selected = core::dateParts(cn::state().selectedDate);
    wb::Control years = f.control("ComboBox1");
    wb::Control months = f.control("ComboBox2");
    for (int32_t y = selected.year - kYearsEachSide; y <= selected.year + kYearsEachSide; ++y)
        years.addItem(decimal(y));
    for (int32_t m = kFirstMonth; m <= kLastMonth; ++m) months.addItem(decimal(m));
    // The first raises a redraw that stops while the month is still empty; the second draws.
    years.setValue(core::Variant(decimal(selected.year)));
    months.setValue(core::Variant(decimal(selected.month)));
}

void redrawCalendar() {
    wb::Form f = form();
    const core::Variant yearValue = f.control("ComboBox1").value();
    const core::Variant monthValue = f.control("ComboBox2").value();
    if (core::toText(yearValue).empty() || core::toText(monthValue).empty()) return;
    const int16_t year = core::toInteger(yearValue);
    const int16_t month = core::toInteger(monthValue);
    // A year or month that forms no month of the host's dates (typed into a box) is refused
    // before any label changes.
    const double first = requireSerial(year, month, 1);

    const int32_t faceColor = f.backColor();
    for (int32_t n = 1; n <= kDayLabelCount; ++n) {
        wb::Control label = f.control(labelName(n));
        label.setCaption("");
        label.setBackColor(faceColor);
    }
    const int32_t offset = weekday(first) - 1;
    const int32_t last = daysInMonth(year, month);
    const double selected = cn::state().selectedDate;
    for (int32_t d = 1; d <= last; ++d) {
        wb::Control label = f.control(labelName(d + offset));
        label.setCaption(decimal(d));
        if (first + (d - 1) == selected) label.setBackColor(kSelectedDayColor);
    }
}

void pickDay(int16_t n) {
    wb::Form f = form();
    const std::string day = f.control(labelName(n)).caption();
    if (day.empty()) return;
    const std::string text =
        core::toText(f.control("ComboBox1").value()) + "/" + core::toText(f.control("ComboBox2").value()) + "/" + day;
    const auto serial = dateFromText(text);
    if (!serial) core::raise(core::kErrTypeMismatch);
    cn::state().selectedDate = *serial;
    cn::state().dateChosen = true;
    f.unload();
}

void nextMonth() {
    wb::Form f = form();
    wb::Control years = f.control("ComboBox1");
    wb::Control months = f.control("ComboBox2");
    if (core::toDouble(months.value()) == kLastMonth) {
        setNumber(years, plus(years.value(), 1));
        setNumber(months, kFirstMonth);
    } else {
        setNumber(months, plus(months.value(), 1));
    }
}

void previousMonth() {
    wb::Form f = form();
    wb::Control years = f.control("ComboBox1");
    wb::Control months = f.control("ComboBox2");
    if (core::toDouble(months.value()) == kFirstMonth) {
        setNumber(years, plus(years.value(), -1));
        setNumber(months, kLastMonth);
    } else {
        setNumber(months, plus(months.value(), -1));
    }
}

}  // namespace zel::forms::CalendarForm
