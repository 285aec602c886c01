/*
 * Checks the four axis letters of a post-processor setting and words the first fault as messages.
 * usableLetters picks each axis's list; findFault walks axes 1 to 4, testing membership first and
 * then sameness with an earlier axis; faultCause and faultRemedy turn the Fault it returns into
 * the cause and into the choices to offer.
 */
#include "nc/axis_letters.hpp"

#include "core/errors.hpp"

namespace zel::nc::AxisLetters {

namespace {

constexpr std::string_view kLinear[] = {"X", "Y", "Z"};
// Only this list holds kNoAxis, so axis 2 is the only axis that may be left without a letter.
constexpr std::string_view kSecond[] = {"X", "Y", "Z", kNoAxis};
constexpr std::string_view kRotary[] = {"C", "A", "B"};

bool isUsable(int axis, std::string_view letter) {
    for (std::string_view l : usableLetters(axis))
        if (l == letter) return true;
    return false;
}

}  // namespace

std::span<const std::string_view> usableLetters(int axis) {
    switch (axis) {
        case 1:
        case 3: return kLinear;
        case 2: return kSecond;
        case 4: return kRotary;
        // An axis outside 1 to 4 raises a subscript error instead of returning a list.
        default: core::raise(core::kErrSubscript);
    }
}

std::optional<Fault> findFault(const std::array<std::string, kAxisCount>& letters) {
    for (int axis = 1; axis <= kAxisCount; ++axis) {
        const std::string& letter = letters[static_cast<size_t>(axis - 1)];
        if (!isUsable(axis, letter)) return Fault{axis, 0, letter};
        if (letter == kNoAxis) continue;
        // For example, letters X, Y, X, C give Fault{3, 1, "X"}: axis 3 repeats axis 1.
        for (int earlier = 1; earlier < axis; ++earlier)
            if (letters[static_cast<size_t>(earlier - 1)] == letter) return Fault{axis, earlier, letter};
    }
    return std::nullopt;
}

std::string faultCause(const Fault& fault, const std::array<std::string, kAxisCount>& place) {
    const std::string& at = place[static_cast<size_t>(fault.axis - 1)];
    if (fault.sameAs != 0)
        return place[static_cast<size_t>(fault.sameAs - 1)] + "と" + at + "の軸名が同じ 「" + fault.letter +
               "」 です。";
    // An empty letter fails isUsable with sameAs 0, so it gets the blank-cell message instead of
    // the unusable-letter one.
    if (fault.letter.empty()) return at + "の軸名が空欄です。";
    return at + "の軸名 「" + fault.letter + "」 はNCプログラムに使えません。";
}

std::string faultRemedy(const Fault& fault) {
    if (fault.sameAs != 0) return "軸ごとに違う軸名を選択して下さい。";
    std::string choices;
    for (std::string_view l : usableLetters(fault.axis)) {
        // The letters are joined with "、": axis 4 gives "C、A、B から選択して下さい。".
        if (!choices.empty()) choices += "、";
        choices += l;
    }
    return choices + " から選択して下さい。";
}

}  // namespace zel::nc::AxisLetters
