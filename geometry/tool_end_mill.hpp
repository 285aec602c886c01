// The end mill as the process sheets describe it: eight numbers of a tool column, their checks
// against each other and the ToolShape (kind "endmil") they make. Every module that cuts with an
// end mill builds its cutter with these pieces into its own tool variable and its own abort flag;
// the modules differ only in what the taper-end check does (warn and go on, or refuse the tool).
#pragma once

#include <memory>
#include <string>

#include "geometry/tool_shape.hpp"

namespace zel::geometry {

// The eight numbers, in the builder's argument order. Lengths in millimetres, angles in degrees.
struct EndMillDimensions {
    double noseRadius = 0;      // R: radius of the tip round
    double tipDiameter = 0;     // D: virtual tip width, 0 = full-round tip
    double taperAngle = 0;      // θ: flank angle to the tool axis
    double fluteLength = 0;     // Lf: height of the top of the cutting flanks
    double toolLength = 0;      // Lt: height of the holder face
    double shoulderAngle = 0;   // α: shoulder cone to the tool axis (90 = flat shoulder, 0 = none)
    double shankDiameter = 0;   // Ds
    double holderDiameter = 0;  // Dh
};

// The checks, in the order they run.
enum class EndMillCheck {
    ShoulderAngle,  // shoulder angle 0 and shank diameter ≠ w
    TipDiameter,    // tip diameter ≠ 0 and below the full-round width
    FluteLength,    // tip round higher than the flutes
    TaperEnd,       // flute length above the taper end, or taper end above the tool length
    Holder,         // shank wider than the holder
};

// What a module does when the taper-end check fails.
enum class TaperEndRule {
    Warn,    // show the message and build the tool
    Refuse,  // show the message and refuse the tool
};

// w: the diameter at the top of the flanks, D (or the full-round width when D is 0) + 2·Lf·tan θ.
double endMillFluteEndWidth(const EndMillDimensions& d);
// h: where the shoulder cone reaches the shank; Lf when the shoulder angle is 0.
double endMillTaperEndHeight(const EndMillDimensions& d);
// Whether the check fails for these dimensions (no message).
bool endMillCheckFails(const EndMillDimensions& d, EndMillCheck check);
// Whether every check passes (no message), the taper-end check as `taperEndRule` takes it (a
// warning passes).
bool endMillBuilds(const EndMillDimensions& d, TaperEndRule taperEndRule);
// The words of a failed check: its first line and its closing line.
struct EndMillCheckWords {
    const char* first;
    const char* closing;
};
EndMillCheckWords endMillCheckWords(EndMillCheck check);
// The message box text of a failed check: first line, CR LF, closing line.
std::string endMillCheckMessage(EndMillCheck check);
// The checks, in the order they run.
inline constexpr EndMillCheck kEndMillCheckOrder[] = {EndMillCheck::ShoulderAngle, EndMillCheck::TipDiameter,
                                                      EndMillCheck::FluteLength, EndMillCheck::TaperEnd,
                                                      EndMillCheck::Holder};
// A new ToolShape of kind "endmil" filled from the dimensions (no check).
std::shared_ptr<ToolShape> makeEndMillShape(const EndMillDimensions& d);

// Runs the checks in their order, each failing one showing its message box. Returns the new
// cutter, or nullptr when a check refused it (the caller then sets its abort flag and keeps its
// previous cutter). The taper-end check refuses or only warns, as the rule says.
std::shared_ptr<ToolShape> checkAndMakeEndMill(const EndMillDimensions& d, TaperEndRule taperEndRule);

}  // namespace zel::geometry
