// Entries of the form CalendarForm, with the form's events: its Initialize, the Change of the
// year and month boxes, the two month buttons and the click of each of the 37 day labels (the
// label's number is the family argument of pickDay).
#include "exports/entry.hpp"
#include "forms/calendar_form.hpp"

namespace cal = zel::forms::CalendarForm;

// Runs cal::initCalendar when the form fires Initialize; the event passes no argument (nullptr),
// which matches the empty parameter list "".
ZEL_FORM_PROCEDURE(CalendarForm, initCalendar, "") { cal::initCalendar(); }
ZEL_EVENT(CalendarForm, initCalendar, "CalendarForm", "", "Initialize", nullptr);

// A change in either combo box redraws the calendar through this one procedure, so a new box that
// should redraw needs only another ZEL_EVENT line naming it.
ZEL_FORM_PROCEDURE(CalendarForm, redrawCalendar, "") { cal::redrawCalendar(); }
// ComboBox1 and ComboBox2 both bind to redrawCalendar, so a change of either box gives the same
// result.
ZEL_EVENT(CalendarForm, redrawCalendar, "CalendarForm", "ComboBox1", "Change", nullptr);
ZEL_EVENT(CalendarForm, redrawCalendar, "CalendarForm", "ComboBox2", "Change", nullptr);

// Each month button has its own argument-free procedure, so the direction is fixed by which
// procedure runs, not by an event argument.
ZEL_FORM_PROCEDURE(CalendarForm, nextMonth, "") { cal::nextMonth(); }
ZEL_EVENT(CalendarForm, nextMonth, "CalendarForm", "CommandButton_next", "Click", nullptr);
ZEL_FORM_PROCEDURE(CalendarForm, previousMonth, "") { cal::previousMonth(); }
ZEL_EVENT(CalendarForm, previousMonth, "CalendarForm", "CommandButton_previous", "Click", nullptr);

// The parameter list "n" declares one argument, and a.int16(0) reads it as a 16-bit integer from
// the text each event below supplies. For example, clicking Label15 passes "15" and pickDay
// receives 15.
ZEL_FORM_PROCEDURE(CalendarForm, pickDay, "n") { cal::pickDay(a.int16(0)); }
// Each label's argument string equals the number in its name. A relabelled or added label must
// keep this string in step, or a click would hand pickDay another cell's number.
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label1", "Click", "1");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label2", "Click", "2");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label3", "Click", "3");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label4", "Click", "4");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label5", "Click", "5");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label6", "Click", "6");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label7", "Click", "7");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label8", "Click", "8");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label9", "Click", "9");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label10", "Click", "10");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label11", "Click", "11");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label12", "Click", "12");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label13", "Click", "13");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label14", "Click", "14");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label15", "Click", "15");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label16", "Click", "16");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label17", "Click", "17");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label18", "Click", "18");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label19", "Click", "19");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label20", "Click", "20");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label21", "Click", "21");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label22", "Click", "22");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label23", "Click", "23");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label24", "Click", "24");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label25", "Click", "25");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label26", "Click", "26");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label27", "Click", "27");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label28", "Click", "28");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label29", "Click", "29");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label30", "Click", "30");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label31", "Click", "31");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label32", "Click", "32");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label33", "Click", "33");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label34", "Click", "34");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label35", "Click", "35");
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label36", "Click", "36");
// Label37 supplies the largest value, 37, so the events here give pickDay only the range 1 to 37.
ZEL_EVENT(CalendarForm, pickDay, "CalendarForm", "Label37", "Click", "37");
