// User forms: the default instance of a form by name, its controls, Show, Hide and Unload.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

std::string Form::name() const { return f_->name(); }
std::string Form::caption() const { return f_->caption(); }
void Form::setCaption(std::string_view caption) { check(f_->setCaption(caption)); }
int32_t Form::backColor() const {
    int32_t colour = 0;
    // The host fills colour through the out parameter, and check raises a run-time error on a
    // failing status.
    check(f_->backColor(colour));
    return colour;
}

Control Form::control(std::string_view name) const {
    host::IControl* c = f_->control(name);
    // A stop requested during the host call takes effect before the missing-control test, so it
    // wins over kErrSubscript.
    core::checkPendingStop();
    if (!c) raise(core::kErrSubscript);
    return Control(c);
}

void Form::show(bool modal) { check(f_->show(modal)); }
void Form::hide() { check(f_->hide()); }
void Form::unload() { check(f_->unload()); }
bool Form::isLoaded() const { return f_->isLoaded(); }

Form form(std::string_view name) {
    if (!reg.forms) raise(core::kErrObjectRequired);
    host::IForm* f = reg.forms->form(name);  // may run the form's Initialize, nested
    core::checkPendingStop();
    if (!f) raise(core::kErrSubscript);
    return Form(f);
}

Form openForm(std::string_view name) {
    if (!reg.forms) raise(core::kErrObjectRequired);
    // Only a form that is already loaded is returned, and none is created. An unknown or unloaded
    // name is kErrObjectRequired, not a subscript error.
    host::IForm* f = reg.forms->loaded(name);
    if (!f || !f->isLoaded()) raise(core::kErrObjectRequired);
    return Form(f);
}

void closeAllForms() noexcept {
    // With no form registry there is nothing to unload, so the call does nothing.
    if (reg.forms) reg.forms->unloadAll();
}

}  // namespace zel::wb
