// What the source files of BallDeburr share: the message texts, the box of a failed check, the
// refused path, the last selection of a run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/messages.hpp"
#include "host/input_cells.hpp"
#include "layout/hob_generation.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/flank_chamfer/axis_app_frame.hpp"

namespace zel::paths::BallDeburr::detail {

inline constexpr std::string_view kStopCalculation = axis_app::kStopCalculation;
// The messages the axial approach shows for the same faults.
inline constexpr std::string_view kMsgTooManyPoints = axis_app::kMsgTooManyPoints;
// No generated profile to follow: a recalculation of the hob generation draws it.
inline constexpr std::string_view kMsgNoFilletPath = "フィレット部の工具経路が求まりません。歯形を再計算してください。";
// The profile is there, but the fillet start diameter C4 leaves no fillet path on it (below the
// profile's root, or where the offset path meets no segment): the cells are named, with their values.
inline constexpr std::string_view kMsgNoFilletPathAt = "ではフィレット部の工具経路が求まりません。";
// The generated profile was made for other gear or hob values than the sheet's (or the last
// recalculation was refused or failed): cause, request, stop line, with the critical icon; the
// refusal of every reader of the hob generation's results.
inline constexpr std::string_view kMsgStaleProfile = layout::hob_generation::kMsgStaleResults;
inline constexpr std::string_view kMsgStaleProfileAsk = layout::hob_generation::kMsgStaleResultsAsk;
using core::kStopProcessing;

// The offsets that keep the ball on the flank and its section on the tooth's edge for the depth
// and the ball R (what the offset refusal of the checks quotes).
wb::Domain offsetsForBall(double depth, double R);
// Whether the ball fits the state's offset and depth at its fillet start (the checks of checkBallPath).
bool ballFits(const BallDeburrState& with);
// How much of a path is judged: every move as the machine runs it, or its points alone (what every
// move judges at its ends as well: a point that passes its allowance refuses the path, cheaply).
enum class Judged : uint8_t { Moves, Points };
// Whether the side's path computes for the module's inputs as a state holds them (the side's gear,
// profile and ball as they stand): the ball fits, the start lies on or above the fillet start, its
// flank steps within kMaxFlankSteps, its fillet part found and running on to the centre line without
// turning back, and every move within its allowance (the judgement of checkPathMoves), or with
// Judged::Points every point. What a quoted edge of a cell takes besides its own rule.
using PathJudgement = std::function<bool(const BallDeburrState&, Judged)>;
PathJudgement pathComputes(std::optional<Side> side);
PathJudgement pathComputes(std::optional<Side> side, const GeneratedProfile& profile);
// The values of `rule` (a cell's domain by its own rule, its ends at `low` and `high`) at which the
// path computes as well, as a refusal quotes them: from the value nearest `near` among evenly spaced
// ones from low to high whose path computes, the edges on either side on the shown digits, so that
// a quoted edge computes and the next shown digit does not; a `near` that does not compute lies
// beyond the edge on its side. Each edge is halved with the points alone, then, where the moves
// between them refuse that edge, stepped back by doubling steps to a value whose moves hold and
// halved between the two. Nothing where none of the values computes (then other cells are at fault).
std::optional<wb::Domain> whereComputes(const wb::Domain& rule, double low, double high, double near,
                                        const std::function<bool(double, Judged)>& computes);
// Whether a path computes with one cell changed to a value (the path's judgement of the state with
// that cell's value): what a cell's quoted range is searched with.
using ValueComputes = std::function<bool(double, Judged)>;
// How the ball fits its offset and depth at the fillet start: it fits (Holds), or the depth passes
// the ball's diameter, the ball does not reach the flank, its section at the face does not reach the
// tooth's edge, its centre below the face lies inside the tooth, or its equator below the face cuts
// the flank too deep.
enum class BallFit : uint8_t { Holds, TooDeep, OffFlank, PastEdge, CentreInTooth, EquatorTooDeep };
// What the ball's path does wrong, as its lever table takes it: the ball not fitting its offset and
// depth (Fit, how in `fit`), the path's moves or its fillet steps (Moves), or a fillet start C4 that
// leaves no fillet path on the profile (NoFilletPath); the last two with the generated profile as
// read. `cause` the words of the refusal after its cells.
struct BallFault {
    enum class Kind : uint8_t { Fit, Moves, NoFilletPath };
    Kind kind = Kind::Moves;
    BallFit fit = BallFit::Holds;
    std::string cause;
    const GeneratedProfile* profile = nullptr;
};
// The ball's lever table walked for the fault of the column's path (paths::levers::blameAndRefuse):
// every cell that mends it alone named with its range, or the cells together. Does not return.
[[noreturn]] void refuseByLevers(const BallFault& fault, int16_t column);
// The fillet start diameter C4 changed to `d` in `with`, a start within the tolerance of it taken
// onto it, as the reader takes it: C4's lever.
void takeFilletStart(BallDeburrState& with, double d);
// The fillet start diameters whose path computes (`computes`, C4 changed to each) with the other
// inputs as `s` holds them, where C4 lies outside them: the range a refusal that names C4 quotes (up
// to the largest the reader takes with the start). Nothing where C4 lies within it, none computes,
// or there is no generated profile.
std::optional<wb::Domain> missedFilletDiameters(const BallDeburrState& s, const GeneratedProfile& profile,
                                                const ValueComputes& computes);
// Where C4 leaves no fillet path: the diameters that have one, from the least one whose profile
// closes up to the largest below C4, of those the ones whose path computes (`computes`, C4 changed to
// each). Nothing where no diameter below C4 has a fillet path, or none of them computes.
std::optional<wb::Domain> filletDiametersWithAPath(const BallDeburrState& s, const GeneratedProfile& profile,
                                                   const ValueComputes& computes);
// The side of a column of wsChamferB (C "L", D "R").
std::optional<Side> sideOf(int16_t column);
// Show and select wsSavedDataList, then select wsChamferB.
void showSavedListThenInput();

// The object a module reference holds; an empty reference is run-time error 91.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

}  // namespace zel::paths::BallDeburr::detail
