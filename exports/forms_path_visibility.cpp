// Entries of the form PathVisibilityForm: its Initialize and the click of its four buttons (the
// button's number is the family argument of togglePathSeries).
#include "exports/entry.hpp"
#include "forms/path_visibility_form.hpp"

namespace pvf = zel::forms::PathVisibilityForm;

ZEL_FORM_PROCEDURE(PathVisibilityForm, refreshPathButtons, "") { pvf::refreshPathButtons(); }
ZEL_EVENT(PathVisibilityForm, refreshPathButtons, "PathVisibilityForm", "", "Initialize", nullptr);

ZEL_FORM_PROCEDURE(PathVisibilityForm, togglePathSeries, "button") { pvf::togglePathSeries(a.int16(0)); }
ZEL_EVENT(PathVisibilityForm, togglePathSeries, "PathVisibilityForm", "CommandButton1", "Click", "1");
ZEL_EVENT(PathVisibilityForm, togglePathSeries, "PathVisibilityForm", "CommandButton2", "Click", "2");
ZEL_EVENT(PathVisibilityForm, togglePathSeries, "PathVisibilityForm", "CommandButton3", "Click", "3");
ZEL_EVENT(PathVisibilityForm, togglePathSeries, "PathVisibilityForm", "CommandButton4", "Click", "4");
