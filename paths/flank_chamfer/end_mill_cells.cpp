#include "paths/flank_chamfer/end_mill_cells.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"

namespace zel::paths {

namespace {

// A flat shoulder: its taper end lies on the flutes' top whatever the shank.
constexpr double kSteepestShoulder = 90.0;
// One unit of the last decimal a refusal shows.
constexpr double kShownDigit = 1e-4;
static_assert(wb::kShownDecimals == 4);

// The values of a number tried for one that mends an end mill alone, around its own value `x0`:
// steps of halves and doublings of it and powers of ten each way, 0, the ends of its cell's domain
// and the largest inputs.
constexpr int32_t kRelativeSteps = 30;
constexpr int32_t kLeastPowerOfTen = -4;
constexpr int32_t kGreatestPowerOfTen = 9;
static_assert(kGreatestPowerOfTen == 9 && wb::kLargestInput == 1e9);
// The values between a range's shown ends taken to show that the whole range builds the end mill.
constexpr int32_t kRangeSamples = 64;

using Number = double geometry::EndMillDimensions::*;
struct EndMillCell {
    const wb::RowInput* input;
    Number number;
};
// The eight cells in the order of the sheet's rows.
std::array<EndMillCell, 8> cellsOf(const layout::EndMillRows& rows) {
    using D = geometry::EndMillDimensions;
    std::array<EndMillCell, 8> cells = {{{&rows.noseRadius, &D::noseRadius},
                                         {&rows.tipDiameter, &D::tipDiameter},
                                         {&rows.taperAngle, &D::taperAngle},
                                         {&rows.fluteLength, &D::fluteLength},
                                         {&rows.toolLength, &D::toolLength},
                                         {&rows.shoulderAngle, &D::shoulderAngle},
                                         {&rows.shankDiameter, &D::shankDiameter},
                                         {&rows.holderDiameter, &D::holderDiameter}}};
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.input->row < b.input->row; });
    return cells;
}

// The end mill `d` with one of its numbers replaced by `x`.
geometry::EndMillDimensions withNumber(geometry::EndMillDimensions d, Number number, double x) {
    d.*number = x;
    return d;
}

// Whether the range `narrowed` of a number, as a refusal shows it, holds only values that `holds`
// takes: its shown ends that it holds, and kRangeSamples values between them (or between its one
// shown end and `inside`, a value found within it, where the other end is the domain's own).
template <class Holds>
bool rangeHolds(const wb::Domain& narrowed, double inside, const Holds& holds) {
    if (narrowed.empty()) return false;
    double low = inside;
    double high = inside;
    for (const double end : {narrowed.lowEnd(), narrowed.highEnd()}) {
        if (!narrowed.holds(end)) continue;
        if (!holds(end)) return false;
        low = std::min(low, end);
        high = std::max(high, end);
    }
    for (int32_t i = 1; i < kRangeSamples; ++i)
        if (!holds(low + (high - low) * i / kRangeSamples)) return false;
    return true;
}

// The values of `cell` that, the other numbers as they are, build the end mill: the stretch
// nearest its value, its domain narrowed to it; none where no value tried builds it, or where the
// range as a refusal would show it holds a value that does not (its shown ends and kRangeSamples
// values between them are built).
std::optional<wb::Domain> mendingAlone(const geometry::EndMillDimensions& d, const EndMillCell& cell,
                                       const EndMillHolds& whole) {
    const double x0 = d.*cell.number;
    const wb::Domain& domain = cell.input->domain;
    const auto holds = [&](double x) { return whole(withNumber(d, cell.number, x)); };
    std::vector<double> tried;
    const auto add = [&](double x) {
        if (std::isfinite(x) && std::fabs(x) <= wb::kLargestInput && x != x0 && domain.holds(x)) tried.push_back(x);
    };
    add(0.0);
    add(domain.lowEnd());
    add(domain.highEnd());
    for (int32_t e = kLeastPowerOfTen; e <= kGreatestPowerOfTen; ++e) {
        const double p = std::pow(10.0, e);
        for (const double x : {p, 2 * p, 5 * p}) {
            add(x);
            add(-x);
            add(x0 + x);
            add(x0 - x);
        }
    }
    for (int32_t k = 1; k <= kRelativeSteps; ++k) {
        const double f = std::ldexp(1.0, -k);
        add(x0 * (1 + f));
        add(x0 * (1 - f));
        add(std::ldexp(x0, k));
    }
    std::sort(tried.begin(), tried.end(), [x0](double a, double b) { return std::fabs(a - x0) < std::fabs(b - x0); });
    const auto found = std::find_if(tried.begin(), tried.end(), holds);
    if (found == tried.end()) return std::nullopt;
    const double p = *found;
    const double near = core::lastHolding(p, x0, holds);
    // the far end: the first value tried beyond p that does not build, if any
    std::optional<double> far;
    std::vector<double> beyond;
    for (const double x : tried)
        if ((p > x0) ? x > p : x < p) beyond.push_back(x);
    std::sort(beyond.begin(), beyond.end(), [p](double a, double b) { return std::fabs(a - p) < std::fabs(b - p); });
    for (const double x : beyond)
        if (!holds(x)) {
            far = core::lastHolding(p, x, holds);
            break;
        }
    wb::Domain narrowed = domain;
    const bool upwards = p > x0;
    narrowed = upwards ? narrowed.atLeastComputed(near) : narrowed.atMostComputed(near);
    if (far) narrowed = upwards ? narrowed.atMostComputed(*far) : narrowed.atLeastComputed(*far);
    // (p may lie between the edge found and its shown digit)
    const double inside = narrowed.holds(p) ? p : upwards ? narrowed.lowEnd() : narrowed.highEnd();
    if (narrowed.holds(x0) || !narrowed.holds(inside) || !rangeHolds(narrowed, inside, holds)) return std::nullopt;
    return narrowed;
}

// A refusal by the cell that mends the end mill with its range, named first, and every other cell
// whose change alone builds it (so the cell typed is named wherever one value of it does).
// The first cell's range is the check's own where it holds only values that build the end mill
// (with the process's condition), else the values of that cell that do, where it has such.
struct MendingRefusal {
    const wb::InputReader& in;
    const layout::EndMillRows& rows;
    const geometry::EndMillDimensions& d;
    const EndMillHolds& whole;

    [[noreturn]] void operator()(const wb::RowInput& mends, int64_t column, const wb::Domain& narrowed,
                                 const std::string& cause) const {
        std::vector<wb::InputReader::Mending> mending;
        for (const EndMillCell& cell : cellsOf(rows)) {
            if (cell.input != &mends) continue;
            const auto holds = [&](double x) { return whole(withNumber(d, cell.number, x)); };
            const double inside = narrowed.holds(narrowed.lowEnd()) ? narrowed.lowEnd() : narrowed.highEnd();
            std::optional<wb::Domain> range = narrowed;
            if (!rangeHolds(narrowed, inside, holds)) range = mendingAlone(d, cell, whole);
            mending.push_back({&mends, column, range.value_or(narrowed)});
        }
        for (const EndMillCell& other : cellsOf(rows))
            if (other.input != &mends)
                if (const std::optional<wb::Domain> range = mendingAlone(d, other, whole))
                    mending.push_back({other.input, column, *range});
        in.refuseEither(mending, cause, cause);
    }
};

// The failed check `check` of the end mill `d`, refused by the cell that mends it, with every
// other cell whose change alone builds the end mill (so the cell typed is named wherever one
// value of it does).
[[noreturn]] void refuseEndMill(const wb::InputReader& in, const layout::EndMillRows& rows, int64_t column,
                                const geometry::EndMillDimensions& d, geometry::EndMillCheck check,
                                const EndMillHolds& whole) {
    using geometry::EndMillCheck;
    const geometry::EndMillCheckWords words = geometry::endMillCheckWords(check);
    const auto address = [column](int64_t row) { return wb::cellAddress(row, column); };
    // a cell of the column as a cause names it, with its value: （セルC24「0.2」）
    const auto named = [&](int64_t row) {
        return "（セル" + address(row) + "「" + core::toText(in.sheet().cell(row, column)) + "」）";
    };
    // The check of the end mill `d` with one of its numbers replaced.
    const auto passesWith = [&](Number number) {
        return [&d, number, check](double x) { return !geometry::endMillCheckFails(withNumber(d, number, x), check); };
    };
    const MendingRefusal refuse{in, rows, d, whole};
    const std::string first = std::string(words.first);
    switch (check) {
        case EndMillCheck::ShoulderAngle:
            // only a shank exactly as wide as the flutes' top takes no shoulder
            in.refuseTogether({address(rows.shoulderAngle.row), address(rows.shankDiameter.row)}, "では" + first);
        case EndMillCheck::TipDiameter:
            refuse(rows.tipDiameter, column,
                   rows.tipDiameter.domain.atLeastComputed(geometry::fullRoundWidth(d.noseRadius, d.taperAngle)),
                   "では" + first);
        case EndMillCheck::FluteLength: {
            // the tip round's height R (1 − sin θ) grows with R from 0
            const double edge =
                core::lastHolding(0.0, d.noseRadius, passesWith(&geometry::EndMillDimensions::noseRadius));
            refuse(rows.noseRadius, column, rows.noseRadius.domain.atMostComputed(edge),
                   "では刃長" + named(rows.fluteLength.row) + "が刃先Rに対して小さすぎます。");
        }
        case EndMillCheck::TaperEnd: {
            // The taper end lies a shoulder's run above the flutes' top: no shank mends flutes
            // longer than the tool, nor a tool without a shoulder.
            const std::string cause = "では、刃長" + named(rows.fluteLength.row) + "と工具長" +
                                      named(rows.toolLength.row) + "に対して" + first + "。";
            if (d.shoulderAngle == 0.0 || d.fluteLength > d.toolLength)
                in.refuseTogether({address(rows.toolLength.row), address(rows.fluteLength.row)}, cause);
            // A shank as wide as the flutes' top puts the taper end on it; a wider one lifts it
            // towards the tool length.
            const auto passes = passesWith(&geometry::EndMillDimensions::shankDiameter);
            const double w = geometry::endMillFluteEndWidth(d);
            wb::Domain shanks = rows.shankDiameter.domain;
            if (!passes(0.0)) shanks = shanks.atLeastComputed(core::lastHolding(w, 0.0, passes));
            // A shoulder so flat that the shanks between the flutes' top and the tool length span
            // less than a shown digit: a shank wider than the flutes' top asks for a steeper one.
            if (!passes(wb::kLargestInput)) {
                const double widest = core::lastHolding(w, wb::kLargestInput, passes);
                if (d.shankDiameter > w && widest - w < kShownDigit) {
                    const double least = core::lastHolding(kSteepestShoulder, d.shoulderAngle,
                                                           passesWith(&geometry::EndMillDimensions::shoulderAngle));
                    refuse(rows.shoulderAngle, column, rows.shoulderAngle.domain.atLeastComputed(least), cause);
                }
                shanks = shanks.atMostComputed(widest);
            }
            if (shanks.empty())
                in.refuseTogether(
                    {address(rows.toolLength.row), address(rows.fluteLength.row), address(rows.shankDiameter.row)},
                    cause);
            // Shanks beyond what a cell may hold (a tip as wide as the largest input): no shank the
            // reader takes mends it, so the cells that set the flutes' width are named with it.
            if (!(shanks.lowEnd() <= wb::kLargestInput))
                in.refuseTogether(
                    {address(rows.tipDiameter.row), address(rows.noseRadius.row), address(rows.taperAngle.row),
                     address(rows.fluteLength.row), address(rows.shankDiameter.row)},
                    cause);
            refuse(rows.shankDiameter, column, shanks, cause);
        }
        case EndMillCheck::Holder:
            refuse(rows.holderDiameter, column, rows.holderDiameter.domain.atLeastComputed(d.shankDiameter),
                   "ではホルダ径がシャンク径" + named(rows.shankDiameter.row) + "より小さいです。");
    }
    in.refuseTogether({address(rows.noseRadius.row)}, "では" + first);
}

}  // namespace

std::shared_ptr<geometry::ToolShape> requireEndMill(const wb::InputReader& in, const layout::EndMillRows& rows,
                                                    int64_t column, const geometry::EndMillDimensions& d,
                                                    geometry::TaperEndRule taperEndRule,
                                                    const EndMillHolds& alsoHolds) {
    for (const geometry::EndMillCheck check : geometry::kEndMillCheckOrder) {
        if (!geometry::endMillCheckFails(d, check)) continue;
        if (check == geometry::EndMillCheck::TaperEnd && taperEndRule == geometry::TaperEndRule::Warn) {
            wb::refuse({geometry::endMillCheckMessage(check)});
            continue;
        }
        const EndMillHolds whole = [&](const geometry::EndMillDimensions& t) {
            return geometry::endMillBuilds(t, taperEndRule) && (!alsoHolds || alsoHolds(t));
        };
        refuseEndMill(in, rows, column, d, check, whole);
    }
    return geometry::makeEndMillShape(d);
}

}  // namespace zel::paths
