// Entries of the form SectionStepForm: the clicks of its step-up and step-down buttons.
#include "exports/entry.hpp"
#include "forms/section_step_form.hpp"

namespace ssf = zel::forms::SectionStepForm;

ZEL_FORM_PROCEDURE(SectionStepForm, stepSectionPlus, "") { ssf::stepSectionPlus(); }
ZEL_EVENT(SectionStepForm, stepSectionPlus, "SectionStepForm", "CommandButton_plus", "Click", nullptr);
ZEL_FORM_PROCEDURE(SectionStepForm, stepSectionMinus, "") { ssf::stepSectionMinus(); }
ZEL_EVENT(SectionStepForm, stepSectionMinus, "SectionStepForm", "CommandButton_minus", "Click", nullptr);
