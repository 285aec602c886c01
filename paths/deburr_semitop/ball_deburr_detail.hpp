// What the source files of BallDeburr share: the message texts, the box of a failed check, the
// refused path, the last selection of a run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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
inline constexpr std::string_view kMsgUnknownAxisMode = axis_app::kMsgUnknownAxisMode;
inline constexpr std::string_view kMsgTooManyPoints = axis_app::kMsgTooManyPoints;
// No generated profile to follow: a recalculation of the hob generation draws it.
inline constexpr std::string_view kMsgNoFilletPath = "フィレット部の工具経路が求まりません。歯形を再計算してください。";
// The profile is there, but the fillet start diameter C4 leaves no fillet path on it (below the
// profile's root, or where the offset path meets no segment): the cell is named, with its value.
inline constexpr std::string_view kMsgNoFilletPathAt = "ではフィレット部の工具経路が求まりません。";
inline constexpr std::string_view kMsgReviewFilletDiameter = "フィレット発生径を見直してください。";
// The generated profile was made for other gear or hob values than the sheet's (or the last
// recalculation was refused or failed): cause, request, stop line, with the critical icon; the
// refusal of every reader of the hob generation's results.
inline constexpr std::string_view kMsgStaleProfile = layout::hob_generation::kMsgStaleResults;
inline constexpr std::string_view kMsgStaleProfileAsk = layout::hob_generation::kMsgStaleResultsAsk;
using core::kStopProcessing;

// A check that no bound of one cell settles (a path too long for its table, a text that names no
// axis mode): its message and the closing line "計算を中止します。", then the stop of the run, as
// the reader of the input cells (host/input_cells) refuses a cell.
[[noreturn]] void refuse(std::string_view message);
// The offsets that keep the ball on the flank and its section on the tooth's edge for the depth
// and the ball R (what the offset refusal of the checks quotes).
wb::Domain offsetsForBall(double depth, double R);
// How far x lies outside a closed range (0 within it; ∞ beyond a range without both ends).
double outsideBy(const wb::Domain& d, double x);
// Half the last shown digit of a quoted value: two cells' values that lie outside their ranges by
// amounts closer than this are as near as the shown digits tell.
double halfShownDigit();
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
// The depths (within the ball's rules for the state's offset) whose path computes as `path` judges
// it, as a refusal quotes them; nothing where no depth does.
std::optional<wb::Domain> depthsWhosePathComputes(const BallDeburrState& s, const PathJudgement& path);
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
