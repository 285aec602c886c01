// The user forms of the in-memory host: form classes as designed (caption, controls), their
// default instances (created on first reference, Initialize first) and modal and modeless
// showing. Showing an unloaded instance answers 424, a modal Show of a shown form or any Show of
// a form shown modally 400; a modal Show nested deeper than kMaxEventDepth answers 28 (an
// Initialize that deep does not run).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standin/controls.hpp"
#include "zelcore/host.hpp"

namespace zel::standin {

// What the workbook holds of a form class: its caption and its controls as designed.
struct ControlDesign {
    std::string name;
    std::string typeName;  // "ComboBox", "TextBox", "CheckBox", "OptionButton", "ToggleButton",
                           // "CommandButton", "Label", "MultiPage", "ListBox"
    std::string caption;
    host::CellValue value;  // initial value (Empty: the kind's own; False for toggles)
    bool visible = true;
    std::string group;  // option group name ("" : the form's own group)
    std::vector<std::string> list;
};

// The system colour of a dialog's face (the button face), a new form's BackColor; its labels
// take the same colour unless designed otherwise.
inline constexpr int32_t kButtonFaceColor = static_cast<int32_t>(0x8000000FU);

struct FormDesign {
    std::string name;
    std::string caption;
    std::vector<ControlDesign> controls;
    int32_t backColor = kButtonFaceColor;
};

class FormFactory;

// One instance of a form class. The factory keeps a closed instance alive (detached) until the
// factory goes, so that a handler running on it never sees it freed.
class Form : public host::IForm {
public:
    Form(FormFactory& factory, const FormDesign& design);
    std::string name() const noexcept override { return name_; }
    std::string caption() const noexcept override { return caption_; }
    int32_t setCaption(std::string_view caption) noexcept override;
    int32_t backColor(int32_t& out) const noexcept override {
        out = backColor_;
        return host::kOk;
    }
    host::IControl* control(std::string_view name) noexcept override;
    int32_t show(bool modal) noexcept override;
    int32_t hide() noexcept override;
    int32_t unload() noexcept override;
    bool isLoaded() const noexcept override { return loaded_; }
    bool isVisible() const noexcept override { return visible_; }

    bool isModal() const noexcept { return modal_; }
    Control* controlNamed(std::string_view name) noexcept;
    const std::vector<std::unique_ptr<Control>>& controls() const noexcept { return controls_; }

private:
    friend class FormFactory;
    FormFactory& factory_;
    std::string name_, caption_;
    int32_t backColor_ = kButtonFaceColor;
    std::vector<std::unique_ptr<Control>> controls_;
    bool loaded_ = true, visible_ = false, modal_ = false;
};

// The registry of the workbook's form classes and their default instances.
class FormFactory : public host::IFormFactory {
public:
    host::IForm* form(std::string_view name) noexcept override;
    void unloadAll() noexcept override;

    // Adds a form class (replacing one of the same name).
    void define(FormDesign design);
    bool knows(std::string_view name) const noexcept;
    const std::vector<FormDesign>& classes() const noexcept { return classes_; }
    // The default instance when it exists (no Initialize, nothing created); nullptr otherwise.
    Form* loaded(std::string_view name) noexcept override;
    // A handler of the form class: control "" with event "Initialize", or a control's
    // "Change" / "Click". Bound handlers are wired into every new instance.
    void bind(std::string_view form, std::string_view control, std::string_view event, std::function<void()> handler);
    // The user's part while a modal form is open, run inside Show; when it returns with the form
    // still shown, the user closes it. Without it a modal form closes at once.
    std::function<void(Form&)> onModal;
    // Names of the forms shown, in order (modal ones marked "(modal)").
    std::vector<std::string> shownLog;
    // Frees the closed instances. Only for the host's own top level, when no entry of the
    // library runs (an entry may still hold a control of a form it closed).
    void collectClosed() noexcept;

private:
    friend class Form;
    struct Binding {
        std::string form, control, event;
        std::function<void()> handler;
    };
    void dropInstance(Form& form) noexcept;
    std::vector<FormDesign> classes_;
    std::vector<Binding> bindings_;
    std::vector<std::unique_ptr<Form>> instances_;  // the loaded default instances
    std::vector<std::unique_ptr<Form>> closed_;     // closed instances, kept alive
    int32_t modalDepth_ = 0;
};

}  // namespace zel::standin
