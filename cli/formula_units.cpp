/*
 * Keeps a fixed table of the units each catalogued function takes and returns, and turns a library
 * catalogue entry into one listing line. An entry is matched to a table row by its module and
 * member joined with a dot and by its argument count, so the same name with another count counts
 * as unknown. formulaSignature pairs the entry's comma-separated argument names with the row's
 * units, one by one in order. formulaUnitsKnown only reports whether a row matched.
 */
#include "cli/formula_units.hpp"

#include <cstddef>
#include <vector>

namespace zel::cli {

namespace {

// The unit of each argument in the catalogue's order ("" none), then the result's.
struct Units {
    // Compared with "module.member" built from a catalogue entry, so it must be spelled exactly as
    // the library exports those two parts.
    std::string_view function;
    // Its size is also the argument count an entry must have to match this row; an empty unit
    // prints no bracket after the argument's name.
    std::vector<std::string_view> arguments;
    // An empty result prints no arrow; the longer texts are printed verbatim where the unit
    // depends on an argument.
    std::string_view result;
};

// none is the empty view, which formulaSignature reads as "print no unit".
constexpr std::string_view mm = "mm", deg = "deg", rad = "rad", text = "text", none = "";

const std::vector<Units>& table() {
    // Built on the first call and kept for the rest of the process; a function-local static is
    // initialised only once, even under concurrent first calls.
    static const std::vector<Units> units = {
        // gear math: angles in degrees, except the radians of arcCos, arcSin and the involute
        {"GearToothMath.arcCos", {none}, rad},
        {"GearToothMath.arcSin", {none}, rad},
        {"GearToothMath.involute", {rad}, none},
        {"GearToothMath.inverseInvolute", {none}, rad},
        {"GearToothMath.transversePressureAngle", {deg, deg}, rad},
        {"GearToothMath.baseDiameter", {none, mm, deg, deg}, mm},
        {"GearToothMath.lead", {none, mm, deg}, mm},
        {"GearToothMath.baseHelixAngleDeg", {deg, deg}, deg},
        {"GearToothMath.baseHelixAngle", {none, mm, deg, deg}, rad},
        {"GearToothMath.baseDiameterFromNormal", {mm, deg, deg}, mm},
        {"GearToothMath.leadTwistHalfDifference", {mm, mm, mm}, deg},
        {"GearToothMath.correctedLead", {none, mm, deg, mm, mm, text}, mm},
        {"GearToothMath.flankOffsetFromShift", {mm, deg, deg, none}, mm},
        {"GearToothMath.normalFlankOffsetFromShift", {mm, deg, none}, mm},
        {"GearToothMath.shiftFromFlankOffset", {mm, deg, deg, mm}, none},
        {"GearToothMath.normalArcToothThickness", {none, mm, deg, deg, none}, mm},
        {"GearToothMath.toothThicknessAt", {none, mm, deg, deg, none, mm}, mm},
        {"GearToothMath.baseSpaceWidthAngle", {none, deg, deg, none}, rad},
        {"GearToothMath.spanMeasurement", {none, mm, deg, deg, none, none}, mm},
        {"GearToothMath.spanToothCount", {none, deg, deg, none}, none},
        {"GearToothMath.overBallDistance", {none, mm, deg, deg, mm, none}, mm},
        {"GearToothMath.oddToothBallDistance", {none, mm, mm}, mm},
        {"GearToothMath.evenOverBallDistance", {none, mm, mm}, mm},
        {"GearToothMath.ballContactDiameter", {none, mm, deg, deg, mm, mm}, mm},
        // v and p as the kind measures them: a coefficient, or mm over balls (p the ball in mm), or
        // mm of a span (p the teeth spanned)
        {"GearToothMath.profileShiftFromMeasurement",
         {none, mm, deg, deg, "mm or none, by kind", "mm or count, by kind", text},
         none},
        {"GearToothMath.profileShiftFromOverBall", {none, mm, deg, deg, mm, mm}, none},
        {"GearToothMath.profileShiftFromSpan", {none, mm, deg, deg, mm, none}, none},
        {"GearToothMath.profileShiftFromArcThickness", {none, mm, deg, deg, mm}, none},
        {"GearToothMath.convertToPressureAngle",
         {mm, deg, deg, deg, text, none, none},
         "mm for \"mn\", deg for \"beta\", none for \"xn\""},
        {"GearToothMath.maxHobTipRadius", {text, mm, mm, deg, mm}, mm},
        {"GearToothMath.maxHobWholeDepth", {text, mm, deg, mm, mm, mm, deg}, mm},
        {"GearToothMath.chamferHeightForClosingDepth", {mm, deg, mm, mm, mm, deg}, mm},
        {"GearToothMath.tipRoundHeight", {deg, mm}, mm},
        {"GearToothMath.minProtuberanceHeight", {deg, mm, mm, deg}, mm},
        {"GearToothMath.minProtuberanceRise", {deg, mm, mm, deg}, mm},
        {"GearToothMath.rackAddendum", {mm}, mm},
        {"GearToothMath.rackToothThickness", {mm}, mm},
        {"GearToothMath.rackWholeDepth", {mm}, mm},
        {"GearToothMath.rackTipRadius", {mm}, mm},
        // helpers of the sheets' formulas
        {"CalcUtil.chamferSize", {none, mm, deg, mm, mm, mm, text, text}, "mm for \"面取量\", deg for \"角度\""},
        {"CalcUtil.chamferWidth", {none, mm, deg, mm, deg, mm, text}, mm},
        {"CalcUtil.chamferFaceLength", {none, mm, deg, mm, deg, mm, text}, mm},
        {"CalcUtil.lineIntersect", {mm, mm, mm, mm, mm, mm, mm, mm, text}, mm},
        {"CalcUtil.lineCircleAngle", {mm, mm, mm, mm, mm}, rad},
        {"CalcUtil.quadRoot", {none, none, none, text}, none},
        {"CalcUtil.lastUsedRow", {text, none, none, none}, none},
        {"CalcUtil.readNcWord", {text, text, text}, "text or number"},
        {"CalcUtil.readNcWordText", {text, text}, text},
        {"CalcUtil.readNcWordValue", {text, text}, none},
        {"DiaApp.machiningPatternValue", {text, text, none, none}, none},
        {"NcProgramWriter.leadWithHand", {mm, none, deg, text}, mm},
        // other functions with lengths
        {"HobProfileForm.shavingStock", {mm}, mm},
        {"HobProfileForm.grindingStock", {mm}, mm},
    };
    return units;
}

// A linear scan of the table on every call; an entry lacking its module or member can never have
// units.
const Units* unitsOf(const ZelEntryInfo& e) {
    if (!e.module || !e.member) return nullptr;
    const std::string name = std::string(e.module) + "." + e.member;
    for (const Units& u : table())
        if (u.function == name && static_cast<int32_t>(u.arguments.size()) == e.argc) return &u;
    return nullptr;
}

}  // namespace

bool formulaUnitsKnown(const ZelEntryInfo& entry) { return unitsOf(entry) != nullptr; }

std::string formulaSignature(const ZelEntryInfo& e) {
    // A null module or member prints as empty text, so even such an entry still yields a line.
    std::string line = std::string(e.module ? e.module : "") + "." + (e.member ? e.member : "") + "(";
    const Units* u = unitsOf(e);
    const std::string_view arguments = e.arguments ? e.arguments : "";
    // Without a row, the catalogue's argument text is copied between the parentheses as it stands.
    if (!u) return line + std::string(arguments) + ")";
    // the catalogue's names, ", "-separated, each with its unit
    size_t at = 0;
    // One name is taken from the argument text for each unit of the row. If the text has fewer
    // names, the later ones come out empty but still get their unit; names beyond the row's count
    // are dropped.
    for (size_t i = 0; i < u->arguments.size(); ++i) {
        const size_t comma = arguments.find(',', at);
        std::string_view name =
            arguments.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        line += (i > 0 ? ", " : "") + std::string(name);
        if (!u->arguments[i].empty()) line += " [" + std::string(u->arguments[i]) + "]";
        // Example with "z, mn, alpha": the comma at 1 gives "z" and at becomes 2. The comma at 5
        // gives " mn", trimmed to "mn", and at becomes 6. No comma is left, so the rest, " alpha",
        // trimmed to "alpha", is taken and at moves to the end.
        at = comma == std::string_view::npos ? arguments.size() : comma + 1;
    }
    line += ")";
    // With an argument text of "x", GearToothMath.arcCos gives "GearToothMath.arcCos(x) -> rad":
    // its one argument has no unit, so it gets no bracket.
    if (!u->result.empty()) line += " -> " + std::string(u->result);
    return line;
}

}  // namespace zel::cli
