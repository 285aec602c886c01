// Entries of the form HobProfileForm, with the form's events, and its two stock functions.
#include "exports/entry.hpp"
#include "forms/hob_profile_form.hpp"

namespace hpf = zel::forms::HobProfileForm;

ZEL_FORM_PROCEDURE(HobProfileForm, initHobProfileForm, "") { hpf::initHobProfileForm(); }
ZEL_EVENT(HobProfileForm, initHobProfileForm, "HobProfileForm", "", "Initialize", nullptr);

ZEL_PROCEDURE(HobProfileForm, showHobProfileForm, "mn, alpha") { hpf::showHobProfileForm(a.var(0), a.var(1)); }

ZEL_FORM_PROCEDURE(HobProfileForm, fillProfileList, "") { hpf::fillProfileList(); }
ZEL_EVENT(HobProfileForm, fillProfileList, "HobProfileForm", "ComboBox1", "Change", nullptr);
ZEL_FORM_PROCEDURE(HobProfileForm, applyProfile, "") { hpf::applyProfile(); }
ZEL_EVENT(HobProfileForm, applyProfile, "HobProfileForm", "ComboBox2", "Change", nullptr);
ZEL_FORM_PROCEDURE(HobProfileForm, chamferCheckClick, "") { hpf::chamferCheckClick(); }
ZEL_EVENT(HobProfileForm, chamferCheckClick, "HobProfileForm", "CheckBox1", "Click", nullptr);
ZEL_FORM_PROCEDURE(HobProfileForm, protuberanceClick, "") { hpf::protuberanceClick(); }
ZEL_EVENT(HobProfileForm, protuberanceClick, "HobProfileForm", "CheckBox2", "Click", nullptr);
ZEL_FORM_PROCEDURE(HobProfileForm, writeHobProfile, "") { hpf::writeHobProfile(); }
ZEL_EVENT(HobProfileForm, writeHobProfile, "HobProfileForm", "CommandButton1", "Click", nullptr);

// The argument is a value or a cell (which passes its value); an empty result is a module in no band.
ZEL_FUNCTION(HobProfileForm, shavingStock, "mn") { return hpf::shavingStock(a.var(0)); }
ZEL_FUNCTION(HobProfileForm, grindingStock, "mn") { return hpf::grindingStock(a.var(0)); }
