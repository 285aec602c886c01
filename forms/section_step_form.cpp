#include "forms/section_step_form.hpp"

#include <string>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

namespace zel::forms::SectionStepForm {

namespace cx = layout::chamfer_x;

namespace {

// The form-level step and position, read afresh on every click.
struct SectionStepState {
    double step = 0.0;
    double position = 0.0;
};
core::ModuleState<SectionStepState> moduleState("SectionStepForm");

void stepSection(double direction) {
    SectionStepState& st = moduleState.get();
    // The text box's text: an empty box is no number.
    st.step = core::toDouble(core::Variant(wb::form(kFormName).control(kStepBox).text()));
    wb::Sheet s = wb::sheet(cx::kCodeName);
    st.position = wb::InputReader(s, cx::kSheetLabel).number(cx::kAxialPosition);
    s.setRange(cx::kAxialPosition.a1, core::Variant(core::checked(st.position + direction * st.step)));
    paths::DiaApp::calcDiaAppSection();
}

}  // namespace

void stepSectionPlus() { stepSection(1.0); }

void stepSectionMinus() { stepSection(-1.0); }

}  // namespace zel::forms::SectionStepForm
