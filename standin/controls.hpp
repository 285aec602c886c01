// The controls of the in-memory host's sheets and forms: value, text, caption, visibility, colour,
// list, option group and the user's click and entry. A list holds at most kMaxCells items (then
// error 7); a list row or column outside the list answers 381; a list index outside it, a combo
// box style other than the two drop-downs and an entry that a drop-down list lacks answer 380;
// change handlers nest at most kMaxEventDepth deep (then 28).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zelcore/host.hpp"

namespace zel::standin {

// A control of a sheet or a form. Setting Value (or ListIndex, Text) from code raises onChange
// (the control's Change or Click) only when the value changes, whatever the event switch says; a
// button's click handler runs through click(). The option buttons of one sheet or form with the
// same group name form one group: switching one on switches the others off (without an event for
// them). Clearing a combo box's list keeps its text.
class Control : public host::IControl {
public:
    Control(std::string name, std::string typeName);
    std::string name() const noexcept override { return name_; }
    std::string typeName() const noexcept override { return type_; }
    int32_t value(host::CellValue& out) const noexcept override;
    int32_t setValue(const host::CellValue& value) noexcept override;
    int32_t text(std::string& out) const noexcept override;
    int32_t setText(std::string_view text) noexcept override;
    int32_t caption(std::string& out) const noexcept override;
    int32_t setCaption(std::string_view caption) noexcept override;
    int32_t visible(bool& out) const noexcept override;
    int32_t setVisible(bool visible) noexcept override;
    int32_t enabled(bool& out) const noexcept override;
    int32_t setEnabled(bool enabled) noexcept override;
    int32_t backColor(int32_t& out) const noexcept override;
    int32_t setBackColor(int32_t colour) noexcept override;
    int32_t clearList() noexcept override;
    int32_t addItem(std::string_view item) noexcept override;
    int32_t listCount(int32_t& out) const noexcept override;
    int32_t listItem(int32_t row, int32_t column, std::string& out) const noexcept override;
    int32_t setListItem(int32_t row, int32_t column, std::string_view item) noexcept override;
    int32_t listIndex(int32_t& out) const noexcept override;
    int32_t setListIndex(int32_t index) noexcept override;
    int32_t groupName(std::string& out) const noexcept override;
    int32_t setGroupName(std::string_view group) noexcept override;
    int32_t style(int32_t& out) const noexcept override {
        out = style_;
        return host::kOk;
    }
    // 0 (drop-down combo) or 2 (drop-down list); another style is error 380.
    int32_t setStyle(int32_t style) noexcept override;

    std::function<void(Control&)> onChange;  // Change / Click of the workbook's code
    // The user's click: a check box or toggle flips, an option button switches on, a button or
    // label runs its click handler. Returns the host's status (28 when handlers nest too deep).
    int32_t click() noexcept;
    // The user's entry of a value (as setValue; a combo box takes a text its list lacks, unless
    // its Style is the drop-down list: then only an item of the list, else error 380).
    int32_t enter(const host::CellValue& value) noexcept;
    bool isToggle() const noexcept;

private:
    int32_t changed() noexcept;  // runs onChange (bounded nesting)
    void updateListIndex();
    void deselectOtherOptions();

    friend class Sheet;
    friend class Form;
    // The controls of the sheet or form that holds this one (its option group's candidates).
    std::vector<std::unique_ptr<Control>>* siblings_ = nullptr;
    std::string group_;
    std::string name_, type_;
    host::CellValue value_;
    std::string caption_;
    bool visible_ = true, enabled_ = true;
    int32_t backColor_ = 0xFFFFFF;
    int32_t style_ = host::kComboDropDown;
    std::vector<std::vector<std::string>> list_;
    int32_t listIndex_ = -1;
};

}  // namespace zel::standin
