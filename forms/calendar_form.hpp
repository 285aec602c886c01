// CalendarForm ("カレンダー"): a month calendar from which the user picks one day. It opens on the
// month of the shared date selectedDate (DatabaseConnection) with that day marked, lets the user
// change the year and month, and a click on a day stores that date in selectedDate, sets
// dateChosen and closes the form.
//
// Controls: ComboBox1 (the year; a list of seven years built at opening), ComboBox2 (the month,
// 1 to 12), the day labels Label1 .. Label37 in a week grid of seven columns, Sunday first
// (day d of a month stands in label d + o, o the weekday of its 1st, Sunday = 0), and the
// previous- and next-month buttons. The form draws the calendar only through the Change events
// of the two combo boxes, which a change made by code raises as one made by the user.
//
// Dates are the host's serial numbers (days since 1899-12-30), computed from their parts without
// the process locale; a year, month and day that form no date are refused (run-time error 13).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zel::forms::CalendarForm {

inline constexpr std::string_view kFormName = "CalendarForm";
inline constexpr int16_t kDayLabelCount = 37;  // 6 + 31: the highest label a month reaches
inline constexpr int32_t kYearsEachSide = 3;   // the year list: the year of selectedDate ± 3
inline constexpr int32_t kFirstMonth = 1;
inline constexpr int32_t kLastMonth = 12;
// RGB(200, 200, 200): the background of the selected day's label.
inline constexpr int32_t kSelectedDayColor = 200 | (200 << 8) | (200 << 16);

// ---- dates (pure) ----
// The number of days of month m of year y (Gregorian; February 29 in leap years); 0 for a month
// outside 1 .. 12.
int32_t daysInMonth(int32_t year, int32_t month);
// The weekday of a date serial, Sunday = 1 .. Saturday = 7 (of its day; the time plays no part).
int32_t weekday(double serial);
// The date serial of the text "year/month/day": three whole numbers in decimal (blanks around
// each allowed) that form a date of the years 100 .. 9999; nullopt for any other text.
std::optional<double> dateFromText(std::string_view text);

// ---- the form's operations ----
// The Initialize of the form: the year and month lists, then the month of selectedDate.
void initCalendar();
// The Change of either combo box: draws the month shown in the two boxes.
void redrawCalendar();
// The click of day label n (1 .. 37): the day becomes selectedDate, dateChosen True, the form
// closes. An empty label does nothing.
void pickDay(int16_t n);
void nextMonth();
void previousMonth();

}  // namespace zel::forms::CalendarForm
