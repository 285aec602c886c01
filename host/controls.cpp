// Controls of sheets and forms.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

// ---- controls ------------------------------------------------------------------------------

std::string Control::name() const { return c_->name(); }
// The host value always goes through fromCell; unlike Sheet::cell, text is not moved out
// separately.
Variant Control::value() const {
    host::CellValue v;
    check(c_->value(v));
    return fromCell(v);
}
// The Variant is converted by toCell before it reaches the host.
void Control::setValue(const Variant& v) { check(c_->setValue(toCell(v))); }
std::string Control::text() const {
    std::string t;
    check(c_->text(t));
    return t;
}
void Control::setText(std::string_view text) { check(c_->setText(text)); }
std::string Control::caption() const {
    std::string t;
    check(c_->caption(t));
    return t;
}
void Control::setCaption(std::string_view caption) { check(c_->setCaption(caption)); }
bool Control::visible() const {
    bool b = false;
    check(c_->visible(b));
    return b;
}
void Control::setVisible(bool visible) { check(c_->setVisible(visible)); }
bool Control::enabled() const {
    bool b = false;
    check(c_->enabled(b));
    return b;
}
void Control::setEnabled(bool enabled) { check(c_->setEnabled(enabled)); }
int32_t Control::backColor() const {
    int32_t c = 0;
    check(c_->backColor(c));
    return c;
}
void Control::setBackColor(int32_t colour) { check(c_->setBackColor(colour)); }

// The pending-stop check runs after the host lookup and before the null test. A missing control
// raises a subscript error.
Control Sheet::control(std::string_view name) const {
    host::IControl* c = s_->control(name);
    core::checkPendingStop();
    if (!c) raise(core::kErrSubscript);
    return Control(c);
}

// Empties the control's list through the host. listCount reads the number of entries after that.
void Control::clear() { check(c_->clearList()); }
void Control::addItem(std::string_view item) { check(c_->addItem(item)); }
int32_t Control::listCount() const {
    int32_t n = 0;
    check(c_->listCount(n));
    return n;
}
// The list is addressed by row and column, and each cell is read as text.
std::string Control::list(int32_t row, int32_t column) const {
    std::string t;
    check(c_->listItem(row, column, t));
    return t;
}
void Control::setList(int32_t row, int32_t column, std::string_view item) { check(c_->setListItem(row, column, item)); }
// Starts at −1, which stays as the result if the host does not set the index.
int32_t Control::listIndex() const {
    int32_t i = -1;
    check(c_->listIndex(i));
    return i;
}
void Control::setListIndex(int32_t index) { check(c_->setListIndex(index)); }
std::string Control::groupName() const {
    std::string g;
    check(c_->groupName(g));
    return g;
}
void Control::setGroupName(std::string_view group) { check(c_->setGroupName(group)); }
// Starts at 0, which stays as the result if the host does not set the style.
int32_t Control::style() const {
    int32_t s = 0;
    check(c_->style(s));
    return s;
}
void Control::setStyle(int32_t style) { check(c_->setStyle(style)); }

}  // namespace zel::wb
