// Entries of the form CuttingThicknessForm, with the form's events.
#include "exports/entry.hpp"
#include "forms/cutting_thickness_form.hpp"

namespace ctf = zel::forms::CuttingThicknessForm;

ZEL_FORM_PROCEDURE(CuttingThicknessForm, initCuttingThicknessForm, "") { ctf::initCuttingThicknessForm(); }
ZEL_EVENT(CuttingThicknessForm, initCuttingThicknessForm, "CuttingThicknessForm", "", "Initialize", nullptr);

// The stock is passed by value here: the entry has nowhere to return it, and the form never changes it.
ZEL_FORM_PROCEDURE(CuttingThicknessForm, computeCuttingThickness, "stock") { ctf::computeCuttingThickness(a.num(0)); }

ZEL_FORM_PROCEDURE(CuttingThicknessForm, stockChanged, "") { ctf::stockChanged(); }
ZEL_EVENT(CuttingThicknessForm, stockChanged, "CuttingThicknessForm", "TextBox1", "Change", nullptr);
ZEL_FORM_PROCEDURE(CuttingThicknessForm, thicknessChanged, "") { ctf::thicknessChanged(); }
ZEL_EVENT(CuttingThicknessForm, thicknessChanged, "CuttingThicknessForm", "TextBox2", "Change", nullptr);
ZEL_FORM_PROCEDURE(CuttingThicknessForm, writeCuttingThickness, "") { ctf::writeCuttingThickness(); }
ZEL_EVENT(CuttingThicknessForm, writeCuttingThickness, "CuttingThicknessForm", "CommandButton_OK", "Click", nullptr);
