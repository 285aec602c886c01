#include "paths/flank_chamfer/end_mill_cells.hpp"

#include <string>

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

// The failed check `check` of the end mill `d`, refused by the cell that mends it.
[[noreturn]] void refuseEndMill(const wb::InputReader& in, const layout::EndMillRows& rows, int64_t column,
                                const geometry::EndMillDimensions& d, geometry::EndMillCheck check) {
    using geometry::EndMillCheck;
    const geometry::EndMillCheckWords words = geometry::endMillCheckWords(check);
    const auto address = [column](int64_t row) { return wb::cellAddress(row, column); };
    // a cell of the column as a cause names it, with its value: （セルC24「0.2」）
    const auto named = [&](int64_t row) {
        return "（セル" + address(row) + "「" + core::toText(in.sheet().cell(row, column)) + "」）";
    };
    // The check of the end mill `d` with one of its numbers replaced.
    const auto passesWith = [&](double geometry::EndMillDimensions::*member) {
        return [&d, member, check](double x) {
            geometry::EndMillDimensions trial = d;
            trial.*member = x;
            return !geometry::endMillCheckFails(trial, check);
        };
    };
    const std::string first = std::string(words.first);
    switch (check) {
        case EndMillCheck::ShoulderAngle:
            // only a shank exactly as wide as the flutes' top takes no shoulder
            in.refuseTogether({address(rows.shoulderAngle.row), address(rows.shankDiameter.row)}, "では" + first);
        case EndMillCheck::TipDiameter:
            in.refuse(rows.tipDiameter, column,
                      rows.tipDiameter.domain.atLeastComputed(geometry::fullRoundWidth(d.noseRadius, d.taperAngle)),
                      "では" + first);
        case EndMillCheck::FluteLength: {
            // the tip round's height R (1 − sin θ) grows with R from 0
            const double edge =
                core::lastHolding(0.0, d.noseRadius, passesWith(&geometry::EndMillDimensions::noseRadius));
            in.refuse(rows.noseRadius, column, rows.noseRadius.domain.atMostComputed(edge),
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
                    in.refuse(rows.shoulderAngle, column, rows.shoulderAngle.domain.atLeastComputed(least), cause);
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
            in.refuse(rows.shankDiameter, column, shanks, cause);
        }
        case EndMillCheck::Holder:
            in.refuse(rows.holderDiameter, column, rows.holderDiameter.domain.atLeastComputed(d.shankDiameter),
                      "ではホルダ径がシャンク径" + named(rows.shankDiameter.row) + "より小さいです。");
    }
    in.refuseTogether({address(rows.noseRadius.row)}, "では" + first);
}

}  // namespace

std::shared_ptr<geometry::ToolShape> requireEndMill(const wb::InputReader& in, const layout::EndMillRows& rows,
                                                    int64_t column, const geometry::EndMillDimensions& d,
                                                    geometry::TaperEndRule taperEndRule) {
    for (const geometry::EndMillCheck check : geometry::kEndMillCheckOrder) {
        if (!geometry::endMillCheckFails(d, check)) continue;
        if (check == geometry::EndMillCheck::TaperEnd && taperEndRule == geometry::TaperEndRule::Warn) {
            core::showMessage(geometry::endMillCheckMessage(check));
            continue;
        }
        refuseEndMill(in, rows, column, d, check);
    }
    return geometry::makeEndMillShape(d);
}

}  // namespace zel::paths
