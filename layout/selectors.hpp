// The selector words typed into the sheets or passed to entries (a flank side, the NC axes of
// the axial approach, a flank's machining switch), parsed once where they are read into enums.
// A text that names none of them parses to nullopt; each caller keeps its own answer to that
// (a run-time error, a branch that writes nothing, a check with a message).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/words.hpp"
#include "host/input_cells.hpp"

namespace zel::layout {

// A tooth flank: "L" or "R", exactly.
enum class Side { Left, Right };
inline constexpr std::string_view kSideLeft = "L";
inline constexpr std::string_view kSideRight = "R";
constexpr std::optional<Side> parseSide(std::string_view text) {
    if (text == kSideLeft) return Side::Left;
    if (text == kSideRight) return Side::Right;
    return std::nullopt;
}

// The NC axes of the axial approach: "C-X", "C-Y-(X)" or "X-Y", exactly.
enum class AxisMode { CX, CYX, XY };
inline constexpr std::string_view kAxisModeCX = "C-X";
inline constexpr std::string_view kAxisModeCYX = "C-Y-(X)";
inline constexpr std::string_view kAxisModeXY = "X-Y";
constexpr std::optional<AxisMode> parseAxisMode(std::string_view text) {
    if (text == kAxisModeCX) return AxisMode::CX;
    if (text == kAxisModeCYX) return AxisMode::CYX;
    if (text == kAxisModeXY) return AxisMode::XY;
    return std::nullopt;
}
// A cell of the NC axes holds one of the three words; any other text, a number or an empty cell is
// refused by its cell (InputReader::choice), with the words it may hold.
inline constexpr std::string_view kAxisModeWords[] = {kAxisModeCX, kAxisModeCYX, kAxisModeXY};
inline constexpr wb::Choice kAxisMode{kAxisModeWords, false, "NC制御軸"};

// A flank's machining switch: "あり" (machined) or "なし" (not machined).
enum class Machining { On, Off };
inline constexpr std::string_view kMachiningOn = core::kYes;
inline constexpr std::string_view kMachiningOff = core::kNo;
// The words a machining switch offers.
inline constexpr std::string_view kMachiningWords[] = {kMachiningOn, kMachiningOff};
constexpr std::optional<Machining> parseMachining(std::string_view text) {
    if (text == kMachiningOn) return Machining::On;
    if (text == kMachiningOff) return Machining::Off;
    return std::nullopt;
}

// The hand of a helical gear: "RH" (right hand) or "LH" (left hand), exactly. A spur gear (helix
// angle 0) has none, and any text passes for it. The formula functions that turn a lead by the
// hand keep their own test (only "RH" turns); a calculation or the NC creation that turns by the
// hand refuses a helical gear whose hand is neither word, with the cause and the request below.
enum class Hand { Right, Left };
inline constexpr std::string_view kRightHand = "RH";
inline constexpr std::string_view kLeftHand = "LH";
constexpr std::optional<Hand> parseHand(std::string_view text) {
    if (text == kRightHand) return Hand::Right;
    if (text == kLeftHand) return Hand::Left;
    return std::nullopt;
}
// "<label>のねじれ方向（C3）「rh」は…" / "…が空欄です。", then what to enter.
inline std::string unknownHandCause(std::string_view label, std::string_view address, std::string_view hand) {
    const std::string where = std::string(label) + "のねじれ方向（" + std::string(address) + "）";
    if (hand.empty()) return where + "が空欄です。";
    return where + wb::quotedText(hand) + "は「RH」でも「LH」でもありません。";
}
inline constexpr std::string_view kHandRequest =
    "はすば歯車のねじれ方向には「RH」（右ねじれ）か「LH」（左ねじれ）を入力してください。";

}  // namespace zel::layout
