// The address letters that the NC program writer can give the four machine axes of a
// post-processor setting: axis 1 (radial) and axis 3 (axial) X, Y or Z; axis 2 X, Y, Z or "－"
// for a machine without it; axis 4 (rotary) C, A or B. The letters of axes 1 to 3 must differ
// (the rotary letters never meet them). The settings form offers these lists and refuses others;
// the program creation refuses a stored setting that holds another.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zel::nc::AxisLetters {

inline constexpr int kAxisCount = 4;
// "－" of axis 2: the machine has no such axis and its words are left out.
inline constexpr std::string_view kNoAxis = "－";

// The letters axis `axis` (1 to 4) may have, in the order the form lists them; none outside.
std::span<const std::string_view> usableLetters(int axis);

// The first fault of the four letters (axis 1 first): a letter the axis may not have (empty
// included), or the same letter as an earlier axis.
struct Fault {
    int axis = 0;    // 1 to 4
    int sameAs = 0;  // 0: a letter the axis may not have; else the earlier axis with the same letter
    std::string letter;
};
std::optional<Fault> findFault(const std::array<std::string, kAxisCount>& letters);

// The cause of a fault in the words of the messages, each axis named by `place` (e.g. "第1軸"
// or "第1軸（L15）"), and the line that says what to choose.
std::string faultCause(const Fault& fault, const std::array<std::string, kAxisCount>& place);
std::string faultRemedy(const Fault& fault);

}  // namespace zel::nc::AxisLetters
