// The in-memory host's controls: values, captions, lists, and the option group of a sheet.
#include "standin/controls.hpp"
#include "standin/limits.hpp"
#include "standin/sheet.hpp"

#include <charconv>

#include <cstdio>
#include <new>

#include "standin/detail.hpp"

namespace zel::standin {

// ---- controls of a sheet ------------------------------------------------------------------------

host::IControl* Sheet::control(std::string_view name) noexcept {
    // Names are compared ignoring case, and the first match wins.
    for (auto& c : controls_)
        if (detail::sameNameIgnoringCase(c->name(), name)) return c.get();
    return nullptr;
}

Control& Sheet::addControl(std::string name, std::string typeName) {
    controls_.push_back(std::make_unique<Control>(std::move(name), std::move(typeName)));
    Control& c = *controls_.back();
    // The control keeps a pointer to its sheet's list of controls so that an option button can
    // clear the others in its group.
    c.siblings_ = &controls_;
    return c;
}

// ---- controls ----------------------------------------------------------------------------------

namespace {
// List rows are addressed by columns 0 through 9.
constexpr int32_t kMaxListColumns = 10;
constexpr int32_t kErrInvalidPropertyValue = 380;

// Controls of these types start with the Boolean value False.
bool isToggleType(const std::string& type) {
    return type == "CheckBox" || type == "OptionButton" || type == "ToggleButton";
}

// Only a true Boolean or a nonzero number counts as set; the text "True" does not.
bool truthy(const CellValue& v) {
    return (v.kind == host::CellKind::Boolean && v.boolean) || (v.kind == host::CellKind::Number && v.number != 0.0);
}

// This text is what combo entries and list rows are matched against.
std::string textOf(const CellValue& v) {
    switch (v.kind) {
        case host::CellKind::Empty: return {};
        case host::CellKind::Text: return v.text;
        case host::CellKind::Boolean: return v.boolean ? "True" : "False";
        case host::CellKind::Error: return "Error " + std::to_string(v.error);
        case host::CellKind::Number: {
            // the 15-digit general form, with a point whatever the process locale
            char buf[40];
            // Numbers keep 15 significant digits, so 0.1+0.2 gives "0.3" and 1e20 gives "1e+20".
            // Forty bytes hold any such form.
            auto res = std::to_chars(buf, buf + sizeof buf, v.number, std::chars_format::general, 15);
            return std::string(buf, res.ptr);
        }
    }
    return {};
}
}  // namespace

Control::Control(std::string name, std::string typeName) : name_(std::move(name)), type_(std::move(typeName)) {
    if (isToggleType(type_)) value_ = CellValue::ofBoolean(false);
}

bool Control::isToggle() const noexcept { return isToggleType(type_); }

// Only option buttons of the same sheet and the same group name are cleared. They are set
// directly, so they raise no changed() call and their list indexes are not touched.
void Control::deselectOtherOptions() {
    if (!siblings_) return;
    for (auto& c : *siblings_)
        if (c.get() != this && c->type_ == "OptionButton" && c->group_ == group_)
            c->value_ = CellValue::ofBoolean(false);
}

// Clicking an option button always sets it to True, and an option that is already on raises
// nothing. Other toggles flip their value, and any other control simply reports a change.
int32_t Control::click() noexcept {
    if (type_ == "OptionButton") return setValue(CellValue::ofBoolean(true));
    if (isToggle()) return setValue(CellValue::ofBoolean(!truthy(value_)));
    return changed();
}

int32_t Control::setStyle(int32_t style) noexcept {
    if (style != host::kComboDropDown && style != host::kComboDropDownList) return kErrInvalidPropertyValue;
    style_ = style;
    return kOk;
}

int32_t Control::enter(const CellValue& value) noexcept {
    try {
        // A drop-down-list combo accepts only a value whose text equals column 0 of some row; an
        // empty value is always accepted. With rows "A" and "B", entering "C" answers 380, while a
        // number 1 would match a row "1".
        if (type_ == "ComboBox" && style_ == host::kComboDropDownList && !value.isEmpty()) {
            const std::string t = textOf(value);
            bool item = false;
            for (const auto& row : list_) item = item || (!row.empty() && row[0] == t);
            if (!item) return kErrInvalidPropertyValue;
        }
        return setValue(value);
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::groupName(std::string& out) const noexcept {
    try {
        out = group_;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setGroupName(std::string_view group) noexcept {
    try {
        group_ = std::string(group);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// The list index becomes the first row whose column 0 equals the value's text. It is -1 when no
// row matches, and duplicates resolve to the earliest row.
void Control::updateListIndex() {
    listIndex_ = -1;
    if (list_.empty()) return;
    const std::string t = textOf(value_);
    for (size_t i = 0; i < list_.size(); ++i)
        if (!list_[i].empty() && list_[i][0] == t) {
            listIndex_ = static_cast<int32_t>(i);
            return;
        }
}

int32_t Control::value(CellValue& out) const noexcept {
    try {
        out = value_;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setValue(const CellValue& value) noexcept {
    try {
        // An unchanged value returns without raising changed().
        if (value == value_) return kOk;
        value_ = value;
        // The list index and the option group are updated before changed() runs.
        updateListIndex();
        if (type_ == "OptionButton" && truthy(value_)) deselectOtherOptions();
        return changed();
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::text(std::string& out) const noexcept {
    try {
        out = textOf(value_);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setText(std::string_view text) noexcept {
    try {
        return setValue(CellValue::ofText(std::string(text)));
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::caption(std::string& out) const noexcept {
    try {
        out = caption_;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setCaption(std::string_view caption) noexcept {
    try {
        caption_ = std::string(caption);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::visible(bool& out) const noexcept {
    out = visible_;
    return kOk;
}

int32_t Control::setVisible(bool visible) noexcept {
    visible_ = visible;
    return kOk;
}

int32_t Control::enabled(bool& out) const noexcept {
    out = enabled_;
    return kOk;
}

int32_t Control::setEnabled(bool enabled) noexcept {
    enabled_ = enabled;
    return kOk;
}

int32_t Control::backColor(int32_t& out) const noexcept {
    out = backColor_;
    return kOk;
}

int32_t Control::setBackColor(int32_t colour) noexcept {
    backColor_ = colour;
    return kOk;
}

// Clearing the list leaves the control's value as it was.
int32_t Control::clearList() noexcept {
    list_.clear();
    listIndex_ = -1;
    return kOk;
}

int32_t Control::addItem(std::string_view item) noexcept {
    try {
        // The list is capped at kMaxCells rows, and each new row starts with a single column.
        if (static_cast<int64_t>(list_.size()) >= kMaxCells) return detail::kErrOutOfMemory;
        list_.push_back({std::string(item)});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::listCount(int32_t& out) const noexcept {
    out = static_cast<int32_t>(list_.size());
    return kOk;
}

int32_t Control::listItem(int32_t row, int32_t column, std::string& out) const noexcept {
    try {
        if (row < 0 || row >= static_cast<int32_t>(list_.size()) || column < 0 || column >= kMaxListColumns)
            return detail::kErrInvalidArrayIndex;
        const auto& items = list_[static_cast<size_t>(row)];
        // A column inside the limit but beyond the row's stored items reads as an empty string.
        out = static_cast<size_t>(column) < items.size() ? items[static_cast<size_t>(column)] : std::string();
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setListItem(int32_t row, int32_t column, std::string_view item) noexcept {
    try {
        if (row < 0 || row >= static_cast<int32_t>(list_.size()) || column < 0 || column >= kMaxListColumns)
            return detail::kErrInvalidArrayIndex;
        auto& items = list_[static_cast<size_t>(row)];
        // Writing past a row's end pads it with empty strings: a one-item row written at column 3
        // grows to four items.
        if (items.size() <= static_cast<size_t>(column)) items.resize(static_cast<size_t>(column) + 1);
        items[static_cast<size_t>(column)] = std::string(item);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::listIndex(int32_t& out) const noexcept {
    out = listIndex_;
    return kOk;
}

int32_t Control::setListIndex(int32_t index) noexcept {
    try {
        // An index of -1 is allowed and sets the value to empty text.
        if (index < -1 || index >= static_cast<int32_t>(list_.size())) return detail::kErrInvalidPropertyValue;
        CellValue v = index < 0 ? CellValue::ofText("")
                                : CellValue::ofText(list_[static_cast<size_t>(index)].empty()
                                                        ? std::string()
                                                        : list_[static_cast<size_t>(index)][0]);
        // The index is stored as given rather than recomputed, so with items "A" and "A",
        // setListIndex(1) keeps 1, whereas setValue("A") would give 0.
        listIndex_ = index;
        if (v == value_) return kOk;
        value_ = std::move(v);
        return changed();
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

}  // namespace zel::standin
