// The in-memory host's user forms: the registry of form classes, their default instances
// (created on first reference, Initialize first; dropped on close), modal and modeless showing.
#include "standin/forms.hpp"
#include "standin/limits.hpp"

#include <algorithm>
#include <new>

#include "standin/detail.hpp"

namespace zel::standin {

namespace {
constexpr int32_t kErrFormShownModal = 400;  // form already displayed; can't show modally
}  // namespace

// ---- a form instance ---------------------------------------------------------------------------

Form::Form(FormFactory& factory, const FormDesign& design)
    : factory_(factory), name_(design.name), caption_(design.caption), backColor_(design.backColor) {
    // Controls are built in design order, which is also the order that controlNamed searches.
    for (const auto& c : design.controls) {
        controls_.push_back(std::make_unique<Control>(c.name, c.typeName));
        Control& control = *controls_.back();
        if (c.typeName == "Label") control.backColor_ = backColor_;  // a label shows its form's face
        // Points at this Form's own vector; it stays valid because the factory keeps each Form
        // behind a unique_ptr, so the Form never moves.
        control.siblings_ = &controls_;
        control.group_ = c.group;
        control.caption_ = c.caption;
        control.visible_ = c.visible;
        // An empty design value leaves the control's own default value in place.
        if (!c.value.isEmpty()) control.value_ = c.value;
        for (const auto& item : c.list) control.list_.push_back({item});
        // Runs only once both the value and the list are in place.
        control.updateListIndex();
    }
}

int32_t Form::setCaption(std::string_view caption) noexcept {
    try {
        caption_ = std::string(caption);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// Case-insensitive, and the first match wins if two controls share a name.
Control* Form::controlNamed(std::string_view name) noexcept {
    for (auto& c : controls_)
        if (detail::sameNameIgnoringCase(c->name(), name)) return c.get();
    return nullptr;
}

host::IControl* Form::control(std::string_view name) noexcept { return controlNamed(name); }

int32_t Form::show(bool modal) noexcept {
    try {
        // A closed form cannot be shown again through this object.
        if (!loaded_) return host::kErrObjectRequired;
        // While a modal Show is running, both kinds of Show fail.
        if (visible_ && modal_) return kErrFormShownModal;
        if (!modal) {
            // A repeated modeless Show is neither logged again nor an error.
            if (visible_) return kOk;  // a second modeless Show does nothing
            visible_ = true;
            factory_.shownLog.push_back(name_);
            return kOk;
        }
        // A form already shown modeless cannot then be shown modal.
        if (visible_) return kErrFormShownModal;
        if (detail::eventDepth >= kMaxEventDepth) return detail::kErrOutOfStack;
        visible_ = true;
        modal_ = true;
        factory_.shownLog.push_back(name_ + " (modal)");
        {
            // Both counters stay raised while the user part runs, so collectClosed will not free
            // forms (this one included) during it.
            detail::DepthGuard guard;
            ++factory_.modalDepth_;
            if (factory_.onModal) {
                // Works on a copy, so replacing onModal during the call does not destroy the
                // running function.
                auto user = factory_.onModal;
                try {
                    user(*this);
                } catch (...) {
                    // The user's part cannot fail the library's Show.
                }
            }
            // Placed after the catch-all, so the count stays balanced even if the user part
            // throws.
            --factory_.modalDepth_;
        }
        modal_ = false;
        // The user closes the form with its close box unless it was hidden or closed already.
        if (loaded_ && visible_) unload();
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return host::kErrInvalidCall;
    }
}

int32_t Form::hide() noexcept {
    // Hiding keeps the instance loaded, so form() later returns this same instance with its state.
    visible_ = false;
    return kOk;
}

int32_t Form::unload() noexcept {
    // A second Unload does nothing.
    if (loaded_) factory_.dropInstance(*this);
    return kOk;
}

// ---- the factory ---------------------------------------------------------------------------------

void FormFactory::define(FormDesign design) {
    // A redefinition replaces the class under its case-insensitive name; forms already loaded keep
    // the controls built from the old design.
    for (auto& c : classes_)
        if (detail::sameNameIgnoringCase(c.name, design.name)) {
            c = std::move(design);
            return;
        }
    classes_.push_back(std::move(design));
}

bool FormFactory::knows(std::string_view name) const noexcept {
    for (const auto& c : classes_)
        if (detail::sameNameIgnoringCase(c.name, name)) return true;
    return false;
}

Form* FormFactory::loaded(std::string_view name) noexcept {
    for (auto& f : instances_)
        if (f->loaded_ && detail::sameNameIgnoringCase(f->name(), name)) return f.get();
    return nullptr;
}

void FormFactory::bind(std::string_view form, std::string_view control, std::string_view event,
                       std::function<void()> handler) {
    // Form and control names match case-insensitively, but the event name must match exactly.
    for (auto& b : bindings_)
        if (detail::sameNameIgnoringCase(b.form, form) && detail::sameNameIgnoringCase(b.control, control) &&
            b.event == event) {
            b.handler = std::move(handler);
            return;
        }
    bindings_.push_back(Binding{std::string(form), std::string(control), std::string(event), std::move(handler)});
}

host::IForm* FormFactory::form(std::string_view name) noexcept {
    try {
        // A loaded instance is reused, and its Initialize does not run again.
        if (Form* f = loaded(name)) return f;
        const FormDesign* design = nullptr;
        for (const auto& c : classes_)
            if (detail::sameNameIgnoringCase(c.name, name)) design = &c;
        if (!design) return nullptr;
        instances_.push_back(std::make_unique<Form>(*this, *design));
        Form* form = instances_.back().get();
        std::function<void()> initialize;
        for (const auto& b : bindings_) {
            if (!detail::sameNameIgnoringCase(b.form, design->name)) continue;
            // Of the form-level bindings, only Initialize is used; the others are ignored.
            if (b.control.empty()) {
                if (b.event == "Initialize") initialize = b.handler;
                continue;
            }
            // Whatever its event name, each control binding becomes that control's onChange; if
            // one control has two bindings, the later one in bindings_ wins.
            if (Control* c = form->controlNamed(b.control)) {
                auto handler = b.handler;
                c->onChange = [handler](Control&) { handler(); };
            }
        }
        if (initialize) {
            // At the depth limit the new instance is returned without running Initialize.
            if (detail::eventDepth >= kMaxEventDepth) return form;
            detail::DepthGuard guard;
            try {
                initialize();
            } catch (...) {
                // A handler's failure belongs to the handler.
            }
        }
        return form;
    } catch (...) {
        // Any throw reports null, the same as an unknown form name.
        return nullptr;
    }
}

void FormFactory::dropInstance(Form& form) noexcept {
    // The flags are cleared first, so the form counts as closed even if moving it below fails.
    form.loaded_ = false;
    form.visible_ = false;
    for (auto it = instances_.begin(); it != instances_.end(); ++it)
        if (it->get() == &form) {
            try {
                // Moved rather than destroyed, so a Form whose own method is still running, such
                // as Show calling unload, stays alive until collectClosed.
                closed_.push_back(std::move(*it));
            } catch (...) {
                // Without room to keep it, the instance stays in the list, marked closed.
                return;
            }
            instances_.erase(it);
            return;
        }
}

void FormFactory::collectClosed() noexcept {
    // Closed forms are freed only when no modal Show and no handler is running, since one of them
    // may still be executing on a closed form.
    if (modalDepth_ == 0 && detail::eventDepth == 0) closed_.clear();
}

void FormFactory::unloadAll() noexcept {
    while (!instances_.empty()) {
        const size_t before = instances_.size();
        dropInstance(*instances_.back());
        // An unchanged size means closed_ could not grow; without this check the loop would retry
        // the same form forever.
        if (instances_.size() == before) {
            // No room to keep it: mark the rest closed where they are.
            for (auto& f : instances_) f->loaded_ = f->visible_ = false;
            return;
        }
    }
}

}  // namespace zel::standin
